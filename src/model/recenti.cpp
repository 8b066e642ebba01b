#include "model/recenti.h"

#include "model/array_util.h"

namespace vardo {

void AggiornaRecenti(const std::string& applicazione, std::span<std::string> lista,
                     const std::string& nome, const std::string& prefisso,
                     ArchivioImpostazioni& archivio) {
  auto voce = [&](int i) -> std::string {
    return static_cast<std::size_t>(i) < lista.size() ? lista[static_cast<std::size_t>(i)]
                                                      : std::string();
  };
  std::vector<std::string> tenute;
  for (int i = 1; i <= kNumeroRecenti; ++i) {
    if (voce(i) != nome) tenute.push_back(voce(i));
  }
  std::array<std::string, kNumeroRecenti + 1> nuova;
  nuova[1] = nome;
  for (std::size_t j = 0; j < tenute.size() && j + 2 < nuova.size(); ++j) nuova[j + 2] = tenute[j];
  for (int i = 1; i <= kNumeroRecenti; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (k < lista.size()) lista[k] = nuova[k];
    archivio.Scrivi(applicazione, kSezioneImpostazioni, prefisso + std::to_string(i), nuova[k]);
  }
}

void AggiornaRecenti(const std::string& applicazione, std::vector<std::string>& lista,
                     const std::string& nome, const std::string& prefisso,
                     ArchivioImpostazioni& archivio) {
  if (UBound(lista) < kNumeroRecenti) RedimPreserve(lista, kNumeroRecenti);
  AggiornaRecenti(applicazione, std::span<std::string>(lista), nome, prefisso, archivio);
}

}  // namespace vardo
