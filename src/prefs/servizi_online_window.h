#pragma once
// The on-line services on the main window: the service links, the update check on the alert
// timer with its panes, and the offered download of an update. No update program exists here:
// the download is saved where the user says and installed with the system's package tools.
#include <memory>
#include <string>

#include <QPointer>

#include "prefs/servizi_web.h"

class QWidget;

namespace vardo {

class MDIForm1;

// Opens the page of a keyword; the caller's keyword becomes its trimmed, upper-cased form.
// A page whose setting is empty or not https says which setting to fill.
void ApriServizioOnline(QWidget* proprietario, std::string& parola);

// Wires the update check to the main window: the alert timer's routine, the version pane's
// click. client nullptr: the service's own client with the running version.
void InstallaServiziOnline(MDIForm1& principale,
                           std::shared_ptr<PortaClientAggiornamenti> client = nullptr);
// The check of the program (nullptr before InstallaServiziOnline).
ControlloAggiornamenti* controlloAggiornamenti();

// Offers the update found by the check, or tells what the check said.
void InstallaAggiornamento(QWidget* finestra);

// The four numbers of the running version, from the version text.
std::string VersioneCorrente();

}  // namespace vardo
