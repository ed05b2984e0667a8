/*
 * Builds the public waiting list into the in-memory dataset m_places and lays it out as a list
 * grouped by GRUPO. places() reads every request record of DM->cdsaluno, orders them with
 * WaitingQueue::inQueueOrder and numbers each within its school, grade and shift. It then keeps
 * only the lines whose code is among the rows the filter shows. The constructor adds the five
 * fields, opens m_places on those lines, lays out the columns, and inserts a group header band
 * before the detail band.
 */
#include "documents/WaitingListDocument.h"

#include "data/DuplicateKeys.h"
#include "data/U_Modulo.h"
#include "data/WaitingQueue.h"
#include "documents/PlacementList.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

// Any stored value that is not text, a null included, reads as an empty string.
QString textOf(const db::Value& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

// Every request the dataset holds, as the queue reads it, and its name's initials.
std::vector<std::pair<WaitingQueue::Request, QString>> everyRequest(db::ClientDataSet* requests)
{
    // Column indexes are looked up once, before the loop, so each record costs only the
    // stored-value reads.
    auto column = [requests](const char* name) { return requests->fieldIndex(QString::fromLatin1(name)); };
    const int code = column("CODIGO");
    const int status = column("STATUS");
    const int school = column("NOME_ESCOLAS");
    const int grade = column("NOMES_SERIES");
    const int shift = column("NOMES_TURNOS");
    const int attended = column("DATA_ATENDIMENTO");
    const int name = column("NOME_ALUNO");
    std::vector<std::pair<WaitingQueue::Request, QString>> all;
    // This walks the stored records through everyRecord, while shownCodes walks rows by position
    // up to recordCount. That difference is what lets hidden requests keep their place.
    for (db::RecordHandle record : requests->everyRecord()) {
        const db::Value date = requests->storedValue(record, attended);
        const db::Value number = requests->storedValue(record, code);
        // A code that is not an integer becomes 0, and a date that is not a QDate becomes an
        // invalid QDate.
        all.push_back({{.code = std::holds_alternative<qint64>(number) ? std::get<qint64>(number) : 0,
                        .status = textOf(requests->storedValue(record, status)),
                        .school = textOf(requests->storedValue(record, school)),
                        .grade = textOf(requests->storedValue(record, grade)),
                        .shift = textOf(requests->storedValue(record, shift)),
                        .attended = std::holds_alternative<QDate>(date) ? std::get<QDate>(date) : QDate()},
                       TRelFilaEspera::initials(textOf(requests->storedValue(record, name)))});
    }
    return all;
}

// The codes of the requests that pass the filter.
QSet<qint64> shownCodes(db::ClientDataSet* requests)
{
    QSet<qint64> codes;
    const int code = requests->fieldIndex(u"CODIGO"_s);
    // Codes stored as anything other than an integer are skipped, so such rows never print.
    for (int row = 0; row < requests->recordCount(); ++row) {
        const db::Value number = requests->storedValueAt(row, code);
        if (std::holds_alternative<qint64>(number))
            codes.insert(std::get<qint64>(number));
    }
    return codes;
}

// One printed line per waiting request shown, numbered within its school, grade and shift.
std::vector<std::vector<db::Value>> places(db::ClientDataSet* requests)
{
    // A closed dataset yields no lines, and the list prints empty.
    if (!requests->isActive())
        return {};
    const std::vector<std::pair<WaitingQueue::Request, QString>> all = everyRequest(requests);
    // Initials are kept by code because inQueueOrder receives only the requests and hands them
    // back reordered.
    QHash<qint64, QString> initialsOf;
    std::vector<WaitingQueue::Request> queue;
    for (const auto& [request, initials] : all) {
        initialsOf.insert(request.code, initials);
        queue.push_back(request);
    }
    const QSet<qint64> shown = shownCodes(requests);
    std::vector<std::vector<db::Value>> lines;
    QString group;
    qint64 position = 0;
    for (const WaitingQueue::Request& request : WaitingQueue::inQueueOrder(std::move(queue))) {
        const QString heading = u"%1 - %2 - %3"_s.arg(request.school, request.grade, request.shift);
        // Positions count runs of equal headings in queue order. For example, headings A, A, B
        // number 1, 2, 1.
        position = heading == group ? position + 1 : 1;
        group = heading;
        // The filter is checked after counting, so a hidden request still takes its place. If the
        // second of three is hidden, the printed positions are 1 and 3.
        if (!shown.contains(request.code))
            continue;
        // An invalid date goes in as an empty Value, so its cell prints blank.
        const db::Value attended = request.attended.isValid() ? db::Value(request.attended) : db::Value();
        // The values follow the field order GRUPO, POSICAO, INICIAIS, DATA_ATENDIMENTO, CODIGO
        // that the constructor adds, and must stay in step with it.
        lines.push_back({heading, position, initialsOf.value(request.code), attended, request.code});
    }
    return lines;
}

} // namespace

QString TRelFilaEspera::initials(const QString& name)
{
    // Words are compared as plainName returns them. Each word that is not in this set gives its
    // first letter and a dot, and the letters are joined by single spaces. A name with no such
    // words gives an empty string.
    static const QSet<QString> joining{u"DA"_s, u"DAS"_s, u"DE"_s, u"DI"_s, u"DO"_s, u"DOS"_s, u"E"_s};
    QStringList letters;
    for (const QString& word : duplicates::plainName(name).split(u' ', Qt::SkipEmptyParts))
        if (!joining.contains(word))
            letters << word.left(1) + u'.';
    return letters.join(u' ');
}

TRelFilaEspera::TRelFilaEspera(QObject* parent)
    : ReportForm(parent, u"RelFilaEspera"_s, u"Fila de Espera"_s)
    , m_places(new db::ClientDataSet(u"cdsfilaespera"_s, this))
{
    using db::Field;
    using db::FieldType;
    for (const Field& column :
         {Field::data(u"GRUPO"_s, FieldType::Text, 300), Field::data(u"POSICAO"_s, FieldType::Integer),
          Field::data(u"INICIAIS"_s, FieldType::Text, 100), Field::data(u"DATA_ATENDIMENTO"_s, FieldType::Date),
          Field::data(u"CODIGO"_s, FieldType::Integer)})
        m_places->addField(column);
    // The lines are computed once, here. A later change to cdsaluno's filter does not reach
    // m_places.
    m_places->openOn(places(DM->cdsaluno));
    PlacementList::layOut(QuickRep1, m_places, {u"FILA DE ESPERA POR VAGA"_s, 96.8, 1.1}, true,
                          {{"Posição", "POSICAO", 0.0, 20.0},
                           {"Criança", "INICIAIS", 20.5, 60.0},
                           {"Data de atendimento", "DATA_ATENDIMENTO", 81.0, 40.0},
                           {"Código", "CODIGO", 121.5, 25.0}});
    // The group heading spans 270 wide, aligned left and centred vertically in its band.
    Element heading = field(m_places, u"GRUPO"_s, 1.0, 0.0, 270.0, bold(10));
    heading.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A group that goes on over a page break has the column titles and its heading again
    // on the next page.
    QuickRep1.page.columnHeadersOnEveryPage = true;
    // The group band goes just before the detail band found by kind. If no detail band exists,
    // find returns the end and the band is appended. groupField then starts a new group whenever
    // GRUPO changes.
    Band group{BandKind::GroupHeader, 7.0, FrameAll, {heading}};
    auto detail = std::ranges::find(QuickRep1.bands, BandKind::Detail, &Band::kind);
    QuickRep1.bands.insert(detail, std::move(group));
    QuickRep1.groupField = u"GRUPO"_s;
}
