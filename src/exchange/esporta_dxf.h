#pragma once
// The drawing's DXF export: the writer opened on the file, one drawing pass echoing into it,
// the writer closed. The file is put in place only when the pass drew every layer and every
// write succeeded; otherwise the user is told why and an existing file is left as it was.
#include <functional>
#include <string>
#include <vector>

#include "exchange/cdxf.h"

namespace vardo {

// passata draws the model with the DXF flag set and returns the name of the first layer that
// could not be drawn, or an empty text. False when no file was written (a message was shown);
// a writer that cannot open runs no pass.
// With layer set, the file's layer table lists those layers first.
bool EsportaDxf(cDxf& scrittore, const std::string& percorso,
                const std::function<std::string()>& passata,
                const std::vector<LayerTabellaDxf>& layer = {});

inline constexpr int32_t kTestoDxfStratoFallito = 96509;

}  // namespace vardo
