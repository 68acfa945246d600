#pragma once
// Runs long work (solving, grading, generating, filling the book, printing) on a
// worker thread while the interface thread keeps painting. Until the work ends the
// player can start nothing: input to every window except a progress window is
// dropped. The work must not touch widgets; it may talk to a QtProgressWindow.
// An exception thrown by the work is passed on to the caller.

#include <functional>

namespace kel::qt {

void RunLongWork(const std::function<void()>& work);

} // namespace kel::qt
