#pragma once
// Outlines that follow the pointer: what a drawing routine draws, recorded at the canvas's
// scale and laid over the canvas as overlay figures in a run of keys.
#include <algorithm>
#include <string>
#include <vector>

#include "model/superficie_registrazione.h"
#include "platform/canvas.h"

namespace vardo {

// Records what a drawing routine draws, at the canvas's scale and with its text measures.
class SuperficieSagoma : public SuperficieRegistrazione {
 public:
  explicit SuperficieSagoma(SuperficieDisegno& misura)
      : SuperficieRegistrazione(std::max(1, misura.LarghezzaPixel()),
                                std::max(1, misura.AltezzaPixel())),
        misura_(misura) {
    ImpostaScala(misura.Scala());
    ImpostaPuntiPerPollice(misura.PuntiPerPollice());
    FontName = misura.FontName;
    FontSize = misura.FontSize;
    FontBold = misura.FontBold;
  }

 protected:
  PuntoUtente DMisuraTesto(const std::string& testo, const Carattere& c) const override {
    const std::string nome = misura_.FontName;
    const double punti = misura_.FontSize;
    const bool grassetto = misura_.FontBold;
    misura_.FontName = c.nome;
    misura_.FontSize = c.punti;
    misura_.FontBold = c.grassetto;
    const PuntoUtente r{misura_.Scala().DxInPixel(misura_.TextWidth(testo)),
                        misura_.Scala().DyInPixel(misura_.TextHeight(testo))};
    misura_.FontName = nome;
    misura_.FontSize = punti;
    misura_.FontBold = grassetto;
    return r;
  }

 private:
  SuperficieDisegno& misura_;
};

// The lines, boxes and whole circles of the record as figures of the mix and style; a dot
// becomes a line one pixel long. Texts and fills are left out: an outline is enough to follow.
// With poligoni a filled polygon gives its closed outline.
std::vector<FiguraSovrapposta> FigureDa(const SuperficieRegistrazione& s, ModoDisegno modo,
                                        Colore colore, StileTratto stile, bool poligoni = false);

// The run of keys from primo holds these figures and no others.
void ImpostaFigure(Canvas& c, int primo, int quante, const std::vector<FiguraSovrapposta>& figure);

}  // namespace vardo
