#pragma once
// Opening a web page in the user's browser, and the maker's web address. Only http and https
// addresses are handed to the desktop: anything else (a file, a program, a script) is refused
// with a message, so a setting or a text can never open something other than a page.
#include <functional>
#include <string>

#include <QUrl>

namespace vardo {

// True when the page was handed to the browser.
bool ApriIndirizzoWeb(const QUrl& indirizzo);

// Tests answer in place of the desktop (empty function restores it).
void ImpostaApriIndirizzoWeb(std::function<bool(const QUrl&)> apri);

// The maker's site: the setting "IndirizzoWeb" of section "Settings" of the application's
// settings, without a trailing "/".
// Empty when unset or not an http or https address.
std::string IndirizzoWebProduttore(const std::string& applicazione);

// Text ids of the two messages.
inline constexpr int32_t kTestoIndirizzoRifiutato = 94200;
inline constexpr int32_t kTestoIndirizzoMancante = 94201;

}  // namespace vardo
