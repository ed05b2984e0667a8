#pragma once

#include "data/U_Modulo.h"

#include <QString>

#include <memory>

// Creates the data module with the settings of config.ini beside the program: it
// connects and opens the standing datasets, reporting its progress. On failure
// `failure` receives the reason in a sentence for the clerk and the result is null.
std::unique_ptr<TDM> createDataModule(QString& failure, const TDM::Progress& progress = {});

// When the database is older than this program, tells the clerk so and how to bring it
// up to date, in a message box shown once the event loop runs (the start-up splash is
// gone by then). The program goes on either way.
void noticeOlderDatabase(TDM& dataModule);

// When the program reaches a server as SYSDBA, whom no grant binds (the change history
// included), warns the clerk once it is up and names the way out. The program goes on.
void noticeServerAdministrator(TDM& dataModule);

// Brazilian Portuguese whatever the workstation's language: dates, numbers and Qt's own
// texts (the "Sim" and "Não" of message boxes, the print and file dialogs).
void useBrazilianPortuguese();
