#pragma once
// Pictures named by project files or settings, opened safely: only a regular file is opened
// (a FIFO, a device or a folder would hang or fail), and decoding stops at an allocation limit.
// Anything that goes wrong gives no picture.
#include <string>

#include <QImage>

namespace vardo {

// Largest picture decoded, in megabytes of decoded pixels.
inline constexpr int kLimiteAllocazioneImmagineMB = 256;

// A read-only descriptor of the path when it is a regular file now, -1 otherwise. The type is
// checked on the open descriptor, so a name swapped after a check cannot slip a FIFO in.
int ApriFileRegolare(const std::string& percorso);

// Decodes the picture of an open descriptor (taking it over); a null image when it fails.
QImage LeggiImmagineDescrittore(int fd);

// The picture of a path; a null image when it is no regular file or no readable picture.
QImage CaricaImmagineFile(const std::string& percorso);

}  // namespace vardo
