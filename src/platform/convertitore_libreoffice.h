#pragma once
// DOC, DOCX and RTF through LibreOffice headless: one run of soffice per conversion, never
// kept running, with a private profile that lives as long as this object (the first
// conversion of a run fills it and takes seconds; later ones reuse it). No option that
// enables macros is ever passed.
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "platform/programma_esterno.h"
#include "platform/text_control.h"

namespace vardo {

// The Debian package that brings the converter, named in the messages.
inline constexpr const char* kPacchettoLibreOffice = "libreoffice-writer-nogui";

// The LibreOffice program: `impostato` (the "LibreOffice" setting of section "Settings") when
// it is an executable, else soffice or libreoffice on PATH; empty when there is none.
std::string ProgrammaLibreOffice(const std::string& impostato);

// The arguments of one conversion of `ingresso` into `cartellaUscita`; `formato` is
// "<ext>:<filter>".
std::vector<std::string> ArgomentiLibreOffice(const std::string& cartellaProfilo,
                                              const std::string& formato,
                                              const std::string& cartellaUscita,
                                              const std::string& ingresso);

// LibreOffice's filters for the formats it writes for us; empty for any other format.
std::string FiltroLibreOffice(FormatoDocumento f);

class ConvertitoreLibreOffice : public ConvertitoreDocumenti {
 public:
  explicit ConvertitoreLibreOffice(std::string programmaImpostato = {},
                                   int attesaMassimaMs = 120000);
  ~ConvertitoreLibreOffice() override;

  bool Disponibile() const { return !programma_.empty(); }
  // Why the last conversion failed, for the user.
  const std::string& UltimoErrore() const { return errore_; }
  std::string Motivo() const override { return errore_; }

  // Converts `ingresso` into `cartellaUscita` as `formato` ("<ext>:<filter>"); `uscita` gets the
  // file written. Nothing is written outside cartellaUscita.
  bool Converti(const std::string& ingresso, const std::string& formato,
                const std::string& cartellaUscita, std::string& uscita);

  // The HTML of a DOC, DOCX or RTF file (or of our flat OpenDocument text), its pictures put
  // inline so they outlive the temporary folder.
  bool InHtml(const std::string& percorso, FormatoDocumento formato, std::string& html) override;
  bool DaOdt(const std::string& odt, FormatoDocumento formato, const std::string& cartellaUscita,
             std::string& uscita) override;

 private:
  std::string programma_;
  int attesa_;
  std::unique_ptr<QTemporaryDir> profilo_;
  std::string errore_;
};

}  // namespace vardo
