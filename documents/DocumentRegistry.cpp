#include "documents/DocumentRegistry.h"

#include "data/U_Modulo.h"
#include "documents/U_RelCadastroAlunoFicha.h"
#include "documents/U_RelCadastroEscolar.h"
#include "documents/U_RelComprovanteCadastro.h"
#include "documents/U_RelDocMatricula.h"
#include "documents/U_RelEncaminhamentoVaga.h"
#include "documents/U_RelPesquisaCadastroEscolar.h"
#include "documents/U_RelPesquisaEncaminhamento.h"
#include "documents/U_RelProcuraVaga.h"
#include "documents/U_RelSemVaga.h"
#include "documents/U_Rel_Contato_SME.h"
#include "documents/UnitRHFreqRelatorio.h"
#include "documents/UnitRelAutorizacaoTransporte.h"
#include "documents/UnitRelEnturmacao.h"
#include "documents/UnitRelPesquisaVagas.h"
#include "documents/WaitingListDocument.h"

#include <stdexcept>

namespace documents {

namespace {

template <typename Layout>
report::ReportForm* make(QObject* owner)
{
    return new Layout(owner);
}

const Document& named(const QString& name)
{
    const Document* document = Registry::find(name);
    if (!document)
        throw std::invalid_argument(("documento desconhecido: " + name).toStdString());
    return *document;
}

} // namespace

const std::vector<Document>& Registry::all()
{
    // The request screen has these open; its documents print the current request and
    // the chair's row.
    const QStringList request{QStringLiteral("cdsaluno"), QStringLiteral("cdsvagas"), QStringLiteral("cdspresidente")};
    // The annual registration screen has these open; its documents print the current
    // registration, the chair's term and the calendar's enrolment periods.
    const QStringList registration{QStringLiteral("cds_cad_escolar_anual"), QStringLiteral("cdspresidente"),
                                   QStringLiteral("cds_cad_cronograma_escolar")};
    // Start-up makes its documents in this order.
    static const std::vector<Document> documents{
        {.name = QStringLiteral("TRelCadastroAlunoFicha"),
         .make = make<TRelCadastroAlunoFicha>,
         .chains = registration,
         .rows = QStringLiteral("cds_cad_escolar_anual"),
         .madeAtStartUp = true},
        {.name = QStringLiteral("TRelFichaEscolar"),
         .make = make<TRelFichaEscolar>,
         .chains = registration,
         .rows = QStringLiteral("cds_cad_escolar_anual"),
         .madeAtStartUp = true},
        {.name = QStringLiteral("TRelComprovanteCadastro"),
         .make = make<TRelComprovanteCadastro>,
         .chains = request,
         .rows = QStringLiteral("cdsaluno"),
         .madeAtStartUp = true},
        {.name = QStringLiteral("TRelDocMatricula"), .make = make<TRelDocMatricula>, .madeAtStartUp = true},
        {.name = QStringLiteral("TRelEncaminhamento"),
         .make = make<TRelEncaminhamento>,
         .chains = request,
         .rows = QStringLiteral("cdsaluno"),
         .madeAtStartUp = true,
         .opening = Opening::SharedModeless},
        {.name = QStringLiteral("TRelPesquisaCadastroEscolar"),
         .make = make<TRelPesquisaCadastroEscolar>,
         .chains = {QStringLiteral("cds_cad_escolar_anual")},
         .rows = QStringLiteral("cds_cad_escolar_anual"),
         .madeAtStartUp = true},
        {.name = QStringLiteral("TRelProcuraVaga"),
         .make = make<TRelProcuraVaga>,
         .chains = request,
         .rows = QStringLiteral("cdsaluno"),
         .madeAtStartUp = true},
        {.name = QStringLiteral("TRelDeclaracaoVaga"),
         .make = make<TRelDeclaracaoVaga>,
         .chains = request,
         .rows = QStringLiteral("cdsaluno"),
         .madeAtStartUp = true},
        // The contact cards print the current staff record.
        {.name = QStringLiteral("TFrm_Rel_Contato_SME"),
         .make = make<TFrm_Rel_Contato_SME>,
         .chains = {QStringLiteral("cds_funcionario")},
         .rows = QStringLiteral("cds_funcionario"),
         .madeAtStartUp = true},
        // The class list prints the lines of the class group that is current; the lookups
        // of the group's and the lines' names read the other chains.
        {.name = QStringLiteral("TRelEnturmacao"),
         .make = make<TRelEnturmacao>,
         .chains = {QStringLiteral("cdscabeca"), QStringLiteral("cdscorpo"), QStringLiteral("cds_cad_escolar_anual"),
                    QStringLiteral("cds_turmas"), QStringLiteral("cds_escola"), QStringLiteral("cds_serie"),
                    QStringLiteral("cds_turno")},
         .rows = QStringLiteral("cdscabeca"),
         .madeAtStartUp = true},
        // The attendance sheet prints the rows of the month sheet that is current, with the
        // names they look up; previewed beside the attendance register.
        {.name = QStringLiteral("TFormRHFreqRelatorio"),
         .make = make<TFormRHFreqRelatorio>,
         .chains = {QStringLiteral("cds_rh_freq_cabeca"), QStringLiteral("cds_rh_freq_corpo"),
                    QStringLiteral("cds_funcionario"), QStringLiteral("cds_escola")},
         .rows = QStringLiteral("cds_rh_freq_corpo"),
         .choiceChain = QStringLiteral("cds_rh_freq_cabeca"),
         .madeAtStartUp = true,
         .opening = Opening::SharedModeless},
        {.name = QStringLiteral("TRelPesquisaEncaminhamento"),
         .make = make<TRelPesquisaEncaminhamento>,
         .chains = {QStringLiteral("cdsaluno")},
         .rows = QStringLiteral("cdsaluno")},
        // The public waiting list: every request's place, the filtered ones printed.
        {.name = QStringLiteral("TRelFilaEspera"),
         .make = make<TRelFilaEspera>,
         .chains = {QStringLiteral("cdsaluno")},
         .rows = QStringLiteral("cdsaluno")},
        {.name = QStringLiteral("TRelPesquisaVagas"),
         .make = make<TRelPesquisaVagas>,
         .chains = {QStringLiteral("cdsvagas")},
         .rows = QStringLiteral("cdsvagas")},
        // The transport screen has both open: the current authorisation, signed by the
        // chair's record.
        {.name = QStringLiteral("TRelAutorizacaoTransporte"),
         .make = make<TRelAutorizacaoTransporte>,
         .chains = {QStringLiteral("cds_controle_transp"), QStringLiteral("cdspresidente")},
         .rows = QStringLiteral("cds_controle_transp")},
    };
    return documents;
}

const Document* Registry::find(const QString& name)
{
    for (const Document& document : all())
        if (document.name == name)
            return &document;
    return nullptr;
}

Registry::Registry(QObject* parent)
    : QObject(parent)
{
}

Registry& Registry::of(TDM& dataModule)
{
    if (auto* registry = dataModule.findChild<Registry*>(QString(), Qt::FindDirectChildrenOnly))
        return *registry;
    return *new Registry(&dataModule);
}

void Registry::makeStartUpDocuments()
{
    for (const Document& document : all())
        if (document.madeAtStartUp)
            shared(document.name);
}

report::ReportForm* Registry::shared(const QString& name)
{
    const Document& document = named(name);
    QPointer<report::ReportForm>& instance = m_shared[document.name];
    if (!instance)
        instance = document.make(this);
    return instance;
}

report::ReportForm* Registry::open(const QString& name, QObject* screen)
{
    const Document& document = named(name);
    if (document.opening == Opening::SharedModeless)
        return shared(name);
    return document.make(screen);
}

} // namespace documents
