#include "platform/foglio_calcolo.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "model/file_atomico.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"

namespace vardo {

namespace fs = std::filesystem;

namespace {

fs::path& cartellaImposta() {
  static fs::path c;
  return c;
}

std::function<bool(const std::string&)>& apriImposto() {
  static std::function<bool(const std::string&)> f;
  return f;
}

// Characters of a UTF-8 text, the measure of a column's width.
std::size_t Caratteri(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ErroreXlsx(lxw_error e) { return lxw_strerror(e); }

}  // namespace

std::string NomeFoglioCalcolo(std::string_view nome) {
  std::string r;
  for (char c : nome)
    if (std::string_view(":[]/-").find(c) == std::string_view::npos) r += c;
  r += "  ";
  r.resize(std::min<std::size_t>(r.size(), 20));
  const auto inizio = r.find_first_not_of(' ');
  if (inizio == std::string::npos) return {};
  return r.substr(inizio, r.find_last_not_of(' ') - inizio + 1);
}

fs::path PercorsoFoglioLibero(const fs::path& cartella, const std::string& nomeFile) {
  const fs::path nome(nomeFile);
  fs::path p = cartella / nome;
  std::error_code ec;
  for (int n = 2; fs::exists(p, ec); ++n)
    p = cartella / (nome.stem().string() + " (" + std::to_string(n) + ")" + nome.extension().string());
  return p;
}

bool FoglioCalcolo::Scrivi(const fs::path& percorso, const std::string& nomeFoglio, const ValoriFoglio& valori,
                           int16_t formato, char separatore, std::string& errore) {
  // The library writes by name into a private folder (any target name fits there); the whole
  // workbook then goes over the target through the one atomic writer.
  QTemporaryDir privata;
  if (!privata.isValid()) {
    errore = privata.errorString().toStdString();
    return false;
  }
  const fs::path parziale = fs::path(privata.path().toStdString()) / "libro.xlsx";
  lxw_workbook* libro = workbook_new(parziale.string().c_str());
  if (!libro) {
    errore = "cannot create " + parziale.string();
    return false;
  }
  lxw_worksheet* foglio = workbook_add_worksheet(libro, nomeFoglio.empty() ? nullptr : nomeFoglio.c_str());
  if (!foglio) {
    workbook_close(libro);
    std::error_code ec;
    fs::remove(parziale, ec);
    errore = "invalid worksheet name \"" + nomeFoglio + "\"";
    return false;
  }
  lxw_format* testa = nullptr;
  lxw_format* cella = nullptr;
  if (formato == 1) {
    testa = workbook_add_format(libro);
    format_set_bold(testa);
    format_set_border(testa, LXW_BORDER_THIN);
    format_set_text_wrap(testa);
    cella = workbook_add_format(libro);
    format_set_border(cella, LXW_BORDER_THIN);
    format_set_text_wrap(cella);
  }
  std::vector<std::size_t> larghezze;
  for (std::size_t i = 0; i < valori.size(); ++i) {
    for (std::size_t j = 0; j < valori[i].size(); ++j) {
      const std::string& t = valori[i][j];
      const auto r = static_cast<lxw_row_t>(i);
      const auto c = static_cast<lxw_col_t>(j);
      double numero = 0.0;
      if (i > 0 && NumeroRegionale(t, separatore, numero))
        worksheet_write_number(foglio, r, c, numero, cella);
      else
        worksheet_write_string(foglio, r, c, t.c_str(), i == 0 ? testa : cella);
      if (larghezze.size() <= j) larghezze.resize(j + 1, 0);
      larghezze[j] = std::max(larghezze[j], Caratteri(t));
    }
  }
  if (formato == 1)
    for (std::size_t j = 0; j < larghezze.size(); ++j)
      worksheet_set_column(foglio, static_cast<lxw_col_t>(j), static_cast<lxw_col_t>(j),
                           static_cast<double>(std::min<std::size_t>(larghezze[j], 60) + 2), nullptr);
  const lxw_error esito = workbook_close(libro);
  std::error_code ec;
  if (esito != LXW_NO_ERROR) {
    fs::remove(parziale, ec);
    errore = ErroreXlsx(esito);
    return false;
  }
  std::string byte;
  {
    std::ifstream f(parziale, std::ios::binary);
    byte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // A workbook that lost its end on the way (a full temporary disk) lacks the zip's closing
  // record, which is its last 22 bytes when it has no comment.
  if (byte.size() < 22 || byte.compare(byte.size() - 22, 4, "PK\x05\x06") != 0) {
    errore = "the workbook could not be written in full";
    return false;
  }
  return ScriviFileAtomico(percorso.string(), byte, errore);
}

fs::path CartellaFoglioCalcolo() {
  if (!cartellaImposta().empty()) return cartellaImposta();
  const fs::path c =
      fs::path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString()) / "Export";
  std::error_code ec;
  fs::create_directories(c, ec);
  return c;
}

void ImpostaCartellaFoglioCalcolo(const fs::path& cartella) { cartellaImposta() = cartella; }

void ImpostaApriFoglioCalcolo(std::function<bool(const std::string&)> apri) { apriImposto() = std::move(apri); }

fs::path ScriviFoglioCalcolo(const ValoriFoglio& valori, const std::string& percorsoCartella,
                             const std::string& nomeFoglio, int16_t formato, std::string& errore) {
  std::string base = fs::path(percorsoCartella).stem().string();
  if (base.empty()) base = "Vardo";
  const fs::path percorso = PercorsoFoglioLibero(CartellaFoglioCalcolo(), base + ".xlsx");
  if (!FoglioCalcolo::Scrivi(percorso, NomeFoglioCalcolo(nomeFoglio), valori, formato, SeparatoreDecimaleUtente(),
                             errore))
    return {};
  return percorso;
}

void GrigliaInFoglioCalcolo(int16_t primaColonna, const FlexGrid& griglia, const std::string& percorsoCartella,
                            const std::string& nomeFoglio, int16_t formato) {
  ValoriFoglio valori(static_cast<std::size_t>(std::max(griglia.Rows(), 0)));
  for (int i = 0; i < griglia.Rows(); ++i)
    for (int j = std::max<int>(primaColonna, 0); j < griglia.Cols(); ++j)
      valori[static_cast<std::size_t>(i)].push_back(griglia.TextMatrix(i, j).toStdString());
  std::string errore;
  const fs::path percorso = ScriviFoglioCalcolo(valori, percorsoCartella, nomeFoglio, formato, errore);
  if (percorso.empty()) {
    MostraMessaggio(TestoLingua(kTestoFoglioNonScritto, "The workbook could not be written:") + " " + errore, {},
                    TipoMessaggio::Errore);
    return;
  }
  const std::string p = percorso.string();
  const bool aperto = apriImposto() ? apriImposto()(p)
                                    : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p)));
  if (!aperto)
    MostraMessaggio(TestoLingua(kTestoFoglioNonAperto, "The workbook was written but no program opened it:") + " " +
                    p);
}

}  // namespace vardo
