#include "model/passi_falliti.h"

#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>

namespace vardo {
namespace {

// Search threads and the window thread may both record.
std::mutex guardia;
std::vector<PassoFallito> elenco;
std::string fileRegistro;
// A step that fails with a new reason on every paint must not grow the list without end.
constexpr std::size_t kMassimoPassiFalliti = 500;

std::string MotivoCorrente() {
  try {
    const std::exception_ptr e = std::current_exception();
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown";
  }
  return "unknown";
}

void ScriviRiga(const PassoFallito& f) {
  if (fileRegistro.empty()) return;
  std::ofstream out(fileRegistro, std::ios::app);
  char quando[32] = "";
  const std::time_t ora = std::time(nullptr);
  std::tm locale{};
  if (localtime_r(&ora, &locale))
    std::strftime(quando, sizeof quando, "%Y-%m-%d %H:%M:%S", &locale);
  out << quando << '\t' << f.Passo << '\t' << f.Motivo << '\n';
}

}  // namespace

void RegistraPassoFallito(const std::string& passo) noexcept {
  try {
    std::string motivo = MotivoCorrente();
    std::lock_guard<std::mutex> l(guardia);
    for (PassoFallito& f : elenco) {
      if (f.Passo == passo && f.Motivo == motivo) {
        ++f.Volte;
        return;
      }
    }
    if (elenco.size() >= kMassimoPassiFalliti) return;
    elenco.push_back({passo, std::move(motivo), 1});
    ScriviRiga(elenco.back());
  } catch (...) {
    // Out of memory or a full disk while recording: the record is lost, the caller goes on.
  }
}

void RegistraPassoFallito(const LuogoSorgente& dove) noexcept {
  try {
    RegistraPassoFallito(PassoIn(dove));
  } catch (...) {
    // The name could not be built: the record is lost, the caller goes on.
  }
}

std::string PassoIn(const LuogoSorgente& dove) {
  const std::string firma = dove.function_name();
  // The parameter list is the first parenthesis outside template brackets.
  std::size_t aperta = std::string::npos;
  int profondita = 0;
  for (std::size_t i = 0; i < firma.size() && aperta == std::string::npos; ++i) {
    if (firma[i] == '<')
      ++profondita;
    else if (firma[i] == '>')
      --profondita;
    else if (firma[i] == '(' && profondita == 0)
      aperta = i;
  }
  std::string nome = firma.substr(0, aperta);
  // The return type ends at the last space outside template brackets.
  profondita = 0;
  for (std::size_t i = nome.size(); i-- > 0;) {
    if (nome[i] == '>')
      ++profondita;
    else if (nome[i] == '<')
      --profondita;
    else if (nome[i] == ' ' && profondita == 0) {
      nome.erase(0, i + 1);
      break;
    }
  }
  for (const std::string togli : {"vardo::", "{anonymous}::", "(anonymous namespace)::"}) {
    for (std::size_t k = nome.find(togli); k != std::string::npos; k = nome.find(togli))
      nome.erase(k, togli.size());
  }
  std::string file = dove.file_name();
  if (const std::size_t barra = file.find_last_of('/'); barra != std::string::npos)
    file.erase(0, barra + 1);
  return nome + " (" + file + ":" + std::to_string(dove.line()) + ")";
}

bool EseguiPasso(const std::string& nome, const std::function<void()>& passo) noexcept {
  try {
    passo();
    return true;
  } catch (...) {
    RegistraPassoFallito(nome);
    return false;
  }
}

std::vector<PassoFallito> PassiFalliti() {
  std::lock_guard<std::mutex> l(guardia);
  return elenco;
}

void AzzeraPassiFalliti() {
  std::lock_guard<std::mutex> l(guardia);
  elenco.clear();
}

void ImpostaFilePassiFalliti(const std::string& percorso) {
  std::lock_guard<std::mutex> l(guardia);
  fileRegistro = percorso;
}

}  // namespace vardo
