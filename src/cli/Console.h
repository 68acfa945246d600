#pragma once
// Standard input, output and error of kelmora-cli: messages with control bytes shown
// escaped, input lines of bounded length, and a check that the output really was written.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kel::cli {

// text with every control byte shown as an escape: \n, \r, \t, or \xNN.
std::string Escaped(std::string_view text);

// Writes one message line to standard error, escaped.
void Complain(std::string_view text);

// Reads lines (without their LF or CR LF) of at most MaxLineLength characters.
class LineReader {
public:
    static constexpr std::size_t MaxLineLength = 4096;

    enum class Status {
        Line,     // line holds the next line
        TooLong,  // the next line was longer than MaxLineLength; it was skipped
        End,      // no more lines
        Failed,   // the input cannot be read (Error says why): treat as the end
    };

    explicit LineReader(std::FILE* in) : In(in) {}
    Status Next(std::string& line);
    long Number() const { return LineNumber; }  // of the line just read
    std::string Error;

private:
    std::FILE* In;
    long LineNumber = 0;
};

// Flushes standard output; false, after a message on standard error, when what was
// printed could not all be written (a full disk, a closed pipe, ...).
bool OutputWritten();

} // namespace kel::cli
