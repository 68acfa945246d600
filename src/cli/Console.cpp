/*
 * Carries a command's text to and from the standard streams. Messages pass through Escaped before
 * Complain writes them, so one message stays on one line. Next builds a line byte by byte and
 * tells its outcome by a status. OutputWritten belongs after the last print, because buffered
 * output may fail only when flushed.
 */
#include "Console.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace kel::cli {

std::string Escaped(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be signed; without the cast, bytes from 0x80 up would be negative,
        // count as control bytes and index hex out of range.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // High four bits first, then the low four: 0x1B becomes \x1b.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void Complain(std::string_view text) {
    std::fflush(stdout);  // keep the order of what both streams show
    std::cerr << Escaped(text) << "\n";
}

LineReader::Status LineReader::Next(std::string& line) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    int c;
    errno = 0;
    while ((c = std::getc(In)) != EOF) {
        any = true;
        if (c == '\n') break;
        // One character beyond the limit is kept, so that 4096 characters followed by CR LF still
        // pass once the CR is removed below.
        if (line.size() < MaxLineLength + 1) line.push_back(static_cast<char>(c));
        else tooLong = true;  // the rest of the line is read and dropped
    }
    if (c == EOF && std::ferror(In)) {
        const int err = errno;
        std::string why = err ? std::strerror(err) : "read error";
        if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
        Error = "standard input cannot be read (" + why + ")";
        return Status::Failed;
    }
    // A last line without LF still counts as a line; End needs a read that got no byte.
    if (!any) return Status::End;
    ++LineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong || line.size() > MaxLineLength) {
        line.clear();
        return Status::TooLong;
    }
    return Status::Line;
}

bool OutputWritten() {
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int err = errno;
    if (flushed && !std::ferror(stdout) && std::cout.good()) return true;
    std::string why = err ? std::strerror(err) : "";
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
    std::cerr << "kelmora-cli: standard output cannot be written" << (why.empty() ? "" : " (" + why + ")")
              << "; the results are incomplete\n";
    return false;
}

} // namespace kel::cli
