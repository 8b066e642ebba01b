#pragma once
// Reading numbers typed by the user, formatting with a fixed count of decimals, and a few small
// file and text helpers. None depends on the C locale: a typed "1,5" reads as 1.5 and every
// formatted number carries a decimal point.
#include <string>
#include <string_view>

#include "model/tipi_record.h"

namespace vardo {

// The leading number of the text, with every "," read as ".": blanks are skipped, reading stops
// at the first character that cannot continue the number, there are no thousands separators.
// An empty or non-numeric text (or one out of the range of a double) gives 0.
// "1,5" -> 1.5, "12 m" -> 12, "1.234,5" -> 1.234.
double ValoreNumerico(std::string_view testo);
inline double ValoreNumerico(const std::string& testo) {
  return ValoreNumerico(std::string_view(testo));
}
inline double ValoreNumerico(const char* testo) {
  return ValoreNumerico(std::string_view(testo ? testo : ""));
}
inline double ValoreNumerico(double v) { return v; }
inline double ValoreNumerico(int v) { return v; }
// Empty and null give 0; a text is read as above; numbers and flags give their value.
double ValoreNumerico(const Variante& v);

// The value of a colour cell: blanks skipped, then "&H" and hexadecimal digits (a trailing "&"
// allowed), or else a number as ValoreNumerico reads it. "  &H000000FF&" and "255" are 255; a
// text that is neither gives 0.
double ValoreCellaColore(std::string_view testo);

// The value rounded to `decimali` decimals with a half going to the even digit, written in its
// shortest form (no trailing zeros, no point for a whole number) with the separator given.
std::string TestoArrotondatoPari(double valore, int decimali, char separatoreDecimale);

// value (or |value| when mantieniSegno is false), nudged by 0.00001 away from zero, written with
// at least one digit before the point and exactly decimali decimals rounded to the nearest;
// 0 decimals give an integer text without a point. decimali is taken within 0..100.
std::string FormattaDecimali(double valore, int decimali, bool mantieniSegno);

// Decimals of the values shown in the display units.
inline constexpr int kDecimaliVisualizzazione = 2;

// A stored value as a field shows it: rounded to `decimali` decimals, without trailing zeros,
// with the decimal separator given, so that no float noise shows ("78.99995" is "79", "14.93611"
// with two decimals "14.94"). A value that is not finite shows as "0".
std::string TestoValore(double valore, char separatoreDecimale,
                        int decimali = kDecimaliVisualizzazione);

// The text with its first "," replaced by "."; an empty text gives "0".
std::string NormalizzaDecimale(std::string_view valore);

// kVero when the path is not empty and names an existing file (not a folder); else kFalso.
Flag EsisteFile(const std::string& percorso);

// The text without any double-quote character.
std::string TogliVirgolette(std::string_view testo);

// Trims the blanks around testo (in place) and returns it between "()", "[]" or "{}" as
// parentesi is "(", "[" or "{"; any other bracket gives an empty text.
std::string RacchiudiInParentesi(std::string& testo, std::string_view parentesi);

// A number by a picture: "##0.00", "######0.0#", "###0.00#", "0.00", "#0.0 ", "##### " and
// their like. Before the point as many digits as the picture has 0s there, and more as the
// value needs, never grouped; after it at least the decimals up to the picture's last 0 and
// at most one per placeholder, the last rounded half away from zero on the value's exact
// binary expansion (12.345f is a little above 12.345, so "0.00" gives "12.35"). A minus sign
// comes first unless the rounded value is 0. Characters before and after the placeholders
// (the blank of "#0.0 ") stand as they are. The point is written as separatore: the user's
// on a drawing surface, a point in a DXF file.
std::string FormatoNumero(double valore, std::string_view formato, char separatore);

// The value rounded to `decimali` decimals, halves to the even neighbour (12.125 -> 12.12,
// 0.375 -> 0.38); decimali is taken within 0..15.
double ArrotondaPari(double valore, int decimali);

// Degrees to radians, in the precision of the 32-bit callers.
float ConvertiInRadianti(float gradi);

// A single-precision number as the program writes one: up to seven significant digits, a
// decimal point, an exponent as "E" ("0.75", "70", "1E-05"); -0 is "0" and a value that is not
// finite "0".
std::string TestoSingolo(float valore);
// A double-precision number the same way, with up to fifteen significant digits.
std::string TestoDoppio(double valore);
// TestoSingolo with the user's decimal separator in place of the point.
std::string TestoSingoloRegionale(float valore, char separatoreDecimale);
// TestoDoppio with the separator given in place of the point (the text exports pass a point).
std::string TestoDoppioRegionale(double valore, char separatoreDecimale);

// A number in the user's regional format, as the fields that follow the locale read it: blanks
// round it, a sign, digits with the other separator as a thousands mark before each group of
// three digits, one decimal separator, an exponent. False (valore untouched) for anything else, and
// for a value that is not finite.
bool NumeroRegionale(std::string_view testo, char separatoreDecimale, double& valore);

}  // namespace vardo
