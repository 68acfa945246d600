#pragma once
// Runs long work (solving, grading, generating, filling the book, printing) on a
// worker thread while the interface thread keeps painting. Until the work ends the
// player can start nothing: input to every window except a progress window is
// dropped. The work must not touch widgets; it may talk to a QtProgressWindow.
// An exception thrown by the work is passed on to the caller.
//
// A player who asks to quit meanwhile (the Quit keys anywhere, or the close button of a
// window other than a progress window) is not ignored: each window concerned receives a
// QuitDuringWork event, and a window that can end the work early (the main window) handles
// it by asking the work to stop.

#include <QEvent>
#include <functional>

namespace kel::qt {

void RunLongWork(const std::function<void()>& work);

// The event posted to a window when the player asks to quit during long work.
QEvent::Type QuitDuringWork();

} // namespace kel::qt
