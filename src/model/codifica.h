#pragma once
// Texts are UTF-8 in memory and Windows-1252 in the binary files of the program.
#include <string>
#include <string_view>

namespace vardo {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves unassigned map to the C1
// controls of the same number, so that every byte sequence survives a read and a write.
std::string DaCp1252(std::string_view byte);

// UTF-8 to Windows-1252. A character the code page cannot hold becomes '?'; invalid UTF-8
// bytes are taken as Windows-1252 bytes themselves.
std::string ACp1252(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool Utf8Valido(std::string_view s);

// A text file's contents: already UTF-8 (as an editor on this system writes it) taken as they
// stand, otherwise read as Windows-1252. Plain ASCII reads the same either way.
std::string TestoUtf8OCp1252(std::string_view byte);

}  // namespace vardo
