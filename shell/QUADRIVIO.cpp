/*
 * Starts the program. Core dumps are disabled and both ending signals are blocked before the
 * application object exists, so no thread it starts can take them. Locale, dialogs and desktop
 * services are installed next. The data module is then created behind a splash that names each
 * dataset as it is read. If creation fails, the reason goes to stderr and to an error box and the
 * program returns 1. Otherwise the start-up documents are made, the main window is shown and the
 * event loop runs.
 */
#include "common/Dialogs.h"
#include "common/PasswordMemory.h"
#include "documents/DocumentRegistry.h"
#include "records/UnitCadastroEnturmacao.h"
#include "shell/GuardedApplication.h"
#include "shell/Startup.h"
#include "shell/StartupSplash.h"
#include "shell/TerminationSignal.h"
#include "shell/UnitPrincipal.h"
#include "widgets/ScreenOpener.h"
#include "widgets/WidgetDesktop.h"
#include "widgets/WidgetDialogs.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    PasswordMemory::disableCoreDumps();
    TerminationSignal::blockInEveryThread();
    GuardedApplication application(argc, argv);
    // It is created after the application because its notifier needs one. From here on, a SIGTERM
    // or SIGINT ends the event loop like an ordinary exit.
    const TerminationSignal termination;
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    useBrazilianPortuguese();
    Dialogs::install(std::make_unique<WidgetDialogs>());
    Desktop::install(std::make_unique<WidgetDesktop>());

    TFormPrincipal formPrincipal;
    QString failure;
    std::unique_ptr<TDM> dataModule;
    {
        StartupSplash splash;
        splash.show();
        dataModule = createDataModule(failure,
                                      [&splash](const QString& dataSet, int rows) { splash.reading(dataSet, rows); });
    }
    // A SIGTERM while the data was read ends the program here.
    if (TerminationSignal::arrived())
        return 0;
    if (!dataModule) {
        std::fprintf(stderr, "QUADRIVIO: %s\n", qPrintable(failure));
        Dialogs::current().error(failure);
        return 1;
    }
    // Class enrolment is made once, hidden, and kept for the run.
    ui::keptScreen<TFormCadastroEnturmacao>(&formPrincipal);
    documents::Registry::of(*dataModule).makeStartUpDocuments();
    formPrincipal.show();
    return QApplication::exec();
}
