#pragma once
// A report document for the chapter tests: the real Qt document behind the port, read back as
// its paragraphs and its tables in document order.
#include <string>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "model/lingua.h"
#include "model/unita.h"
#include "platform/text_control.h"
#include "report/class_indice.h"
#include "report/contesto_relazione.h"

namespace vardo::test {

struct TabellaLetta {
  int righe = 0, colonne = 0;
  std::vector<std::vector<std::string>> celle;  // [row][column], 0-based; "\n" between paragraphs
  std::vector<std::vector<QBrush>> sfondi;
  const std::string& operator()(int r, int c) const {
    return celle[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
  }
};

inline std::string TestoCellaQt(const QTextTableCell& c) {
  QTextCursor s(c.firstCursorPosition());
  s.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return s.selectedText().replace(QChar::ParagraphSeparator, QChar('\n')).toStdString();
}

inline std::vector<TabellaLetta> TabelleInOrdine(QTextDocument& d) {
  std::vector<TabellaLetta> r;
  for (QTextFrame* f : d.rootFrame()->childFrames()) {
    auto* t = qobject_cast<QTextTable*>(f);
    if (!t) continue;
    TabellaLetta l;
    l.righe = t->rows();
    l.colonne = t->columns();
    for (int i = 0; i < t->rows(); ++i) {
      l.celle.emplace_back();
      l.sfondi.emplace_back();
      for (int j = 0; j < t->columns(); ++j) {
        l.celle.back().push_back(TestoCellaQt(t->cellAt(i, j)));
        l.sfondi.back().push_back(t->cellAt(i, j).format().background());
      }
    }
    r.push_back(std::move(l));
  }
  return r;
}

// The paragraphs outside tables, in order.
inline std::vector<std::string> Paragrafi(QTextDocument& d) {
  std::vector<std::string> r;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    if (c.currentTable()) continue;
    QString s = b.text();
    s.remove(QChar(0x2060));
    r.push_back(s.toStdString());
  }
  return r;
}

// A document with the report state the driver sets: length unit m, point separator; m, kN/m³,
// kN/m², kN as display units; the index of a new report.
struct DocumentoRelazione {
  TextControl d;
  ContestoRelazione c;
  DocumentoRelazione() {
    IndiceRelazione() = std::make_unique<ClassIndice>();
    c.ControlloRelazione = &d;
    c.EtichettaLunghezzaRelazione = "m";
    c.ColoreIntestazioneRelazione = 0xC0C0C0;
    int32_t l = 11, w = 2, pr = 6, f = 15;
    ImpostaUnita(l, w, pr, f);
  }
  std::string Testo() const { return d.TestoSemplice().toStdString(); }
  std::vector<TabellaLetta> Tabelle() { return TabelleInOrdine(d.Documento()); }
  std::vector<std::string> Righe() { return Paragrafi(d.Documento()); }
};

// The language table of one code for the life of a test; the previous one comes back after.
class LinguaProva {
 public:
  explicit LinguaProva(const char* codice) : salvata_(tabellaLingua()) {
    ok = CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3);
  }
  ~LinguaProva() { ImpostaTabellaLingua(salvata_); }
  bool ok = false;

 private:
  TabellaLingua salvata_;
};

inline int Conta(const std::string& testo, const std::string& cosa) {
  int n = 0;
  for (std::size_t i = testo.find(cosa); i != std::string::npos;
       i = testo.find(cosa, i + cosa.size()))
    ++n;
  return n;
}

}  // namespace vardo::test
