#pragma once
// The pile results table: for every analysed surface its number and summary, and for every
// placed pile its type, head and limit force against that surface. A snapshot of the results
// taken when built; the window shows it through a model, so a run of many surfaces needs no
// widget per cell.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

class TabellaRisultatiPali {
 public:
  // separatore: the decimal separator of the numbers; etichettaForze: the force unit label.
  TabellaRisultatiPali(const Progetto& p, char separatore, const std::string& etichettaForze);

  int Righe() const { return 1 + NumeroSuperfici() * NumeroPali(); }
  int NumeroSuperfici() const { return static_cast<int>(superfici_.size()); }
  int NumeroPali() const { return static_cast<int>(pali_.size()); }
  bool Riempita() const { return riempita_; }
  // Text of a cell of rows 1.. and columns 0..3; the header row and empty rows give "".
  std::string Testo(int riga, int colonna) const;
  // The row whose force is the largest above 0 (the first of equals); 0 when none.
  int RigaMarcata() const { return rigaMarcata_; }
  // The first row of the current surface's group; 0 when no surface has that number.
  int RigaSelezionata() const { return rigaSelezionata_; }
  // The surface number whose group holds the row; 0 outside the groups.
  int SuperficieDellaRiga(int riga) const;
  // CR before each row from 1 on, TAB after each cell; the header row is left out.
  std::string TestoCopia() const;

 private:
  struct Superficie {
    int Numero = 0;
    float Xc = 0, Yc = 0, R = 0, Fs = 0;
    std::vector<RecordPaloSuperficie> Voci;  // one per placed pile; none for a pile without entry
    std::vector<bool> HaVoce;
  };
  struct Palo {
    std::string Descrizione;
    float X = 0, Y = 0;
  };
  std::vector<Superficie> superfici_;
  std::vector<Palo> pali_;
  int tipoSuperficie_ = 0;
  bool riempita_ = false;
  int rigaMarcata_ = 0;
  int rigaSelezionata_ = 0;
  char separatore_ = '.';
  std::string etichettaForze_;
};

}  // namespace vardo
