#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class TDM;

namespace report {
class ReportForm;
}

namespace documents {

// How a screen's menu opens a document.
enum class Opening {
    NewModal,       // made anew, kept by the screen until it goes, previewed modally
    SharedModeless, // the run's one instance, previewed without blocking the screen
};

// One document the program prints.
struct Document {
    QString name; // its layout's class, the name `quadrivio-admin render` takes
    std::function<report::ReportForm*(QObject* owner)> make;
    QStringList chains = {}; // the data module's chains its screens have open when it prints
    // The chain whose current row it prints, or whose rows a list walks; empty when it
    // prints no data.
    QString rows = {};
    // The chain whose row `render --where` chooses, when it is not `rows`: the lines of one
    // master row are chosen by their master.
    QString choiceChain = {};
    bool madeAtStartUp = false; // made at start-up and kept for the whole run
    Opening opening = Opening::NewModal;
};

// The program's documents, in one list: start-up makes the ones kept for the run, the
// screens' menus preview them by name and `quadrivio-admin render` writes them to PDF.
class Registry : public QObject {
    Q_OBJECT

public:
    static const std::vector<Document>& all();
    // Null when no document has this name.
    static const Document* find(const QString& name);

    // The registry of a data module, made when first asked. The shared documents print
    // that module's datasets, so they belong to it and go with it.
    static Registry& of(TDM& dataModule);

    void makeStartUpDocuments();
    // The run's instance of a document, made now if start-up did not make it.
    report::ReportForm* shared(const QString& name);
    // The instance a screen previews: the run's one, or a new one that the screen keeps.
    report::ReportForm* open(const QString& name, QObject* screen);

private:
    explicit Registry(QObject* parent);

    std::map<QString, QPointer<report::ReportForm>> m_shared; // children of the registry
};

} // namespace documents
