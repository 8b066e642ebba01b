#pragma once
// Openers of the type editors for the canvas keys (modeless) and the works pane's links (modal).
// A modeless window is returned, for the caller to register as a secondary window that goes
// before a project is replaced; it deletes itself when closed. A modal one has closed on return.
#include <functional>

#include <QPointer>

#include "model/progetto.h"

class QDialog;
class QWidget;

namespace vardo {

QPointer<QDialog> MostraTipologieMuri(Progetto& p, QWidget* genitore, bool modale);
QPointer<QDialog> MostraTipologieTiranti(Progetto& p, QWidget* genitore, bool modale);
QPointer<QDialog> MostraTipologiePali(Progetto& p, QWidget* genitore, bool modale);

class FRM_MomentoPlasticizzazione;

// The plastic-moment window over the project's settings, modal.
void MostraMomentoPlasticizzazione(Progetto& p, QWidget* genitore);
// How that window is shown (tests drive it in place of the modal loop); empty = modal.
void ImpostaMostraMomentoPlasticizzazione(std::function<void(FRM_MomentoPlasticizzazione&)> mostra);

// The pile results, modal, when a pile is placed; ridisegna redraws the section after a double
// click has changed the current surface. False when no pile is placed (nothing is shown).
bool MostraRisultatiPali(Progetto& p, QWidget* genitore, std::function<void()> ridisegna);

}  // namespace vardo
