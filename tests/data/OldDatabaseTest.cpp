/*
 * Runs the program's data layer against a database in the older systems' layout, built by the
 * OldDatabase fixture once for each character set listed in INSTANTIATE_TEST_SUITE_P. SetUp seeds
 * two accounts and three referral rows through the fixture, then opens the test's own Connection
 * on the same file. The tests upgrade the schema, check that the password column widens and
 * passwords become hashes, and check that accented text reads, filters, sorts, saves and enters
 * the history in the file's own encoding. They also check that text outside the code page is
 * refused and that duplicate searches match accented and plain spellings. The admin tool's CSV
 * exports and PDFs must keep the accents.
 */
#include "tests/fixtures/OldDatabase.h"
#include "common/PasswordHash.h"
#include "data/ChangeHistory.h"
#include "data/DuplicateGroups.h"
#include "data/DuplicateIndex.h"
#include "data/DuplicateLookup.h"
#include "data/UserAccounts.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SchemaVersion.h"
#include "tests/cli/AdminProcess.h"
#include "tests/fixtures/TestDatabase.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The accented name stored in referral 1; the INSERT in SetUp writes its apostrophe doubled inside
// the SQL literal, and later tests compare reads, saves and history against this constant.
const QString kJoao = QStringLiteral("JOÃO D'ÁVILA CONCEIÇÃO");

// One suite parameter; the instance name is taken from database, and both fields are passed as
// Latin-1 strings to the fixture.
struct Encoding {
    const char* database; // the file's character set
    const char* client;   // what the old workstations attached with
};

// A department's database taken over as it is, in each character set the old systems
// used: NONE holding the Windows code page's bytes, WIN1252 and ISO8859_1.
class OldDatabaseTest : public ::testing::TestWithParam<Encoding> {
protected:
    void SetUp() override
    {
        // The fixture is built here rather than in the constructor because GetParam is read for
        // the two character sets; the rows are inserted through the fixture before connection
        // opens, so the tests' own connection is attached only after seeding.
        old.emplace(folder.filePath(QStringLiteral("old.fdb")), QString::fromLatin1(GetParam().database),
                    QString::fromLatin1(GetParam().client));
        old->execute({
            QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                           "VALUES (1, 'Maria', 'MARIA', 'SEGREDO', 10)"),
            QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                           "VALUES (2, 'João', 'joão  ', 'ABC', 5)"),
            QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                           "VALUES (1, 'JOÃO D''ÁVILA CONCEIÇÃO', '2019-03-04')"),
            QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                           "VALUES (2, 'ÂNGELA LÚCIA', '2018-05-06')"),
            QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                           "VALUES (3, 'BRUNO', '2017-07-08')"),
        });
        connection.open(old->params());
    }

    // Returns the stored SENHA of the account with this ID_SENHA, or an empty string when no row
    // matches; each call opens its own transaction on connection.
    QString senha(qint64 id)
    {
        db::Transaction transaction(connection);
        db::Statement select(transaction, QStringLiteral("SELECT SENHA FROM ACESSO WHERE ID_SENHA = :id"));
        select.setValue(QStringLiteral("id"), id);
        return select.fetch() ? select.text(0) : QString();
    }

    // Reads the declared character length of ACESSO.SENHA from the system tables, or -1 if the
    // column is not found; the first test uses it to see whether the upgrade widened the column.
    int senhaWidth()
    {
        db::Transaction transaction(connection);
        db::Statement select(transaction, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                                                         "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                         "WHERE RF.RDB$RELATION_NAME = 'ACESSO' "
                                                         "AND RF.RDB$FIELD_NAME = 'SENHA'"));
        return select.fetch() ? static_cast<int>(select.intValue(0)) : -1;
    }

    // Declared before old and connection, so it is destroyed after both and the database file
    // outlives them.
    QTemporaryDir folder;
    // Filled in SetUp with emplace once the parameter is known.
    std::optional<OldDatabase> old;
    db::Connection connection;
};

// Listing pending steps must not apply them, and all steps are pending on the old file. upgrade
// applies them and takes SENHA from 30 to 255 characters. A second upgrade returns no steps and
// leaves none pending.
TEST_P(OldDatabaseTest, UpgradeWidensThePasswordOnceAndPasswordsBecomeHashes)
{
    EXPECT_EQ(connection.characterSet(), QString::fromLatin1(GetParam().database));
    ASSERT_EQ(senhaWidth(), 30);
    EXPECT_EQ(db::Schema::pendingSteps(connection).size(), db::Schema::upgradeSteps().size());
    EXPECT_EQ(senhaWidth(), 30) << "listing the steps changes nothing";
    EXPECT_FALSE(db::Schema::upgrade(connection).empty());
    EXPECT_EQ(senhaWidth(), 255);
    EXPECT_TRUE(db::Schema::upgrade(connection).empty()) << "the second run does nothing";
    EXPECT_TRUE(db::Schema::pendingSteps(connection).empty());

    // The old system kept "joão  " in lower case with blanks after it.
    db::UserAccounts::changePassword(connection, QStringLiteral("JOÃO"), QStringLiteral("nova senha"));
    // The account stored as lower case with trailing blanks is found by the upper-case name
    // without blanks, and its SENHA must now be a hash that verifies the new password.
    EXPECT_TRUE(PasswordHash::verify(senha(2), QStringLiteral("nova senha")));
    db::UserAccounts::changePassword(connection, QStringLiteral("MARIA"), QStringLiteral("outra"));
    EXPECT_TRUE(PasswordHash::verify(senha(1), QStringLiteral("outra")));
    // An unknown user name raises DatabaseError instead of changing no row.
    EXPECT_THROW(db::UserAccounts::changePassword(connection, QStringLiteral("NINGUEM"), QStringLiteral("x")),
                 db::DatabaseError);
}

TEST_P(OldDatabaseTest, AccentedRowsReadFilterSortAndSaveInTheFilesOwnEncoding)
{
    // Upgrade and identify the user and address for the change history before editing, so the
    // saves below are recorded; row 1 must read back exactly as the accented constant.
    db::Schema::upgrade(connection);
    history::identify(connection, QStringLiteral("MARIA"), QStringLiteral("10.0.0.7"));
    auto requests = tableDataSet(connection, QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{1}));
    EXPECT_EQ(requests->asString(QStringLiteral("NOME_ALUNO")), kJoao);

    struct Filter {
        const char* expression;
        int rows;
    };
    // Expected row counts: like matches the accented text as stored, and ilike also ignores case.
    // A doubled quote inside the pattern stands for one apostrophe. The unaccented spelling finds
    // nothing, so filters do not fold accents.
    const Filter filters[] = {
        {"NOME_ALUNO like '%CONCEIÇÃO%'", 1},
        {"NOME_ALUNO ilike '%ângela%'", 1},
        {"NOME_ALUNO ilike '%d''ávila%'", 1},
        {"NOME_ALUNO like '%CONCEICAO%'", 0},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.expression);
        requests->setFilter(QString::fromUtf8(f.expression));
        requests->setFiltered(true);
        EXPECT_EQ(requests->recordCount(), f.rows);
    }
    // Filtering is turned off before sorting so all three rows take part; BRUNO must come first,
    // ahead of the two accented names.
    requests->setFiltered(false);
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->first();
    EXPECT_EQ(requests->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("BRUNO"));

    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{1}));
    requests->edit();
    requests->setValue(QStringLiteral("NOME_ALUNO"), kJoao + QStringLiteral(" NETO"));
    requests->post();
    // After the save, the raw bytes stored for row 1 must equal the fixture's encoding of the new
    // text in the file's character set.
    const db::ApplyResult saved = requests->applyUpdates(0);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(old->rawBytes(QStringLiteral("SELECT NOME_ALUNO FROM ENCAMINHAMENTO WHERE CODIGO = 1")),
              old->encode(kJoao + QStringLiteral(" NETO")))
        << "the old workstations read what was saved";

    // Matched again by the values read back: saving a second time finds the row.
    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{1}));
    requests->edit();
    requests->setValue(QStringLiteral("OBS"), QStringLiteral("irmã na mesma escola"));
    requests->post();
    const db::ApplyResult again = requests->applyUpdates(0);
    EXPECT_TRUE(again.ok()) << again.message().toStdString();

    // Two entries, one per save; the later entry must hold a NOME_ALUNO change from the original
    // spelling to the one ending in NETO, and on failure the first change of that entry is
    // described.
    const std::vector<history::Entry> entries = history::recordHistory(connection, QStringLiteral("ENCAMINHAMENTO"),
                                                                       QStringLiteral("1"));
    ASSERT_EQ(entries.size(), 2u);
    bool nameChange = false;
    for (const history::FieldChange& change : entries.back().changes)
        nameChange |= change.field == QLatin1String("NOME_ALUNO") && change.before == kJoao &&
                      change.after == kJoao + QStringLiteral(" NETO");
    EXPECT_TRUE(nameChange) << history::describe(entries.back().changes.front()).toStdString();
}

// The test expects Ł to fall outside the code page for all three character sets. The save must
// fail with a message that names the field and quotes the character, and row 3 must still hold the
// bytes BRUNO.
TEST_P(OldDatabaseTest, TextTheCodePageCannotHoldIsRefusedNamingFieldAndCharacter)
{
    db::Schema::upgrade(connection);
    auto requests = tableDataSet(connection, QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{3}));
    requests->edit();
    requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("BRUNO ŁUKASZ"));
    requests->post();
    const db::ApplyResult refused = requests->applyUpdates(0);
    ASSERT_FALSE(refused.ok());
    const QString reason = refused.message();
    EXPECT_TRUE(reason.contains(QStringLiteral("NOME_ALUNO"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("\"Ł\""))) << reason.toStdString();
    EXPECT_EQ(old->rawBytes(QStringLiteral("SELECT NOME_ALUNO FROM ENCAMINHAMENTO WHERE CODIGO = 3")),
              QByteArray("BRUNO"));
}

// Children the old workstations registered twice, once with the accent and once without,
// and once more under the CPF's mask: the question before a save finds every spelling,
// in the rows the screen holds and in what the database stores, and the duplicate report
// groups them.
TEST_P(OldDatabaseTest, TheDuplicateQuestionMeetsAccentedAndPlainSpellings)
{
    db::Schema::upgrade(connection);
    // Rows 4 to 7 add spellings with and without accents, with doubled and trailing blanks, a
    // different birth date and mixed case; row 4 also carries a CPF written with its punctuation.
    old->execute({
        QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, CPF) "
                       "VALUES (4, 'JOSÉ DA CONCEIÇÃO', '2019-01-02', '529.982.247-25')"),
        QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                       "VALUES (5, 'JOSE  DA CONCEICAO ', '2019-01-02')"),
        QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                       "VALUES (6, 'JOSÉ DA CONCEIÇÃO', '2018-02-03')"),
        QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC) "
                       "VALUES (7, 'Ângela Lúcia', '2018-05-06')"),
    });
    const DuplicateFields fields = *DuplicateFields::of(QStringLiteral("ENCAMINHAMENTO"));
    auto requests = tableDataSet(connection, QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    // index searches the rows that requests holds, while storedMatches queries the database; every
    // case must give the same codes from both.
    DuplicateIndex index(requests.get(), fields);
    const int code = requests->fieldIndex(QStringLiteral("CODIGO"));

    struct Typed {
        const char* cpf;
        const char* name;
        QDate birth;
        QSet<qint64> codes;
    };
    // Each case holds a typed CPF, name and birth date, with the codes expected back. Names match
    // across case, accents and extra blanks, but only with the same birth date. Row 6 is found
    // only with its own date, and the 2020 date finds nothing. The CPF typed as bare digits, with
    // no name or date, finds row 4. The plain ÂNGELA spelling finds rows 2 and 7.
    const Typed cases[] = {
        {"", "José da Conceição", QDate(2019, 1, 2), {4, 5}},
        {"", "JOSE DA CONCEICAO", QDate(2019, 1, 2), {4, 5}},
        {"52998224725", "", QDate(), {4}},
        {"", "Jose da Conceicao", QDate(2018, 2, 3), {6}},
        {"", "ANGELA LUCIA", QDate(2018, 5, 6), {2, 7}},
        {"", "JOSÉ DA CONCEIÇÃO", QDate(2020, 1, 1), {}},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.cpf);
        QSet<qint64> held;
        for (const db::RecordHandle record :
             index.matches(QString::fromUtf8(c.cpf), QString::fromUtf8(c.name), c.birth, 10))
            held << std::get<qint64>(requests->storedValue(record, code));
        EXPECT_EQ(held, c.codes) << "in the rows the screen holds";
        QSet<qint64> stored;
        for (const duplicates::StoredMatch& match :
             duplicates::storedMatches(connection, fields, QString::fromUtf8(c.cpf), QString::fromUtf8(c.name), c.birth,
                                       10))
            stored << std::get<qint64>(match.number);
        EXPECT_EQ(stored, c.codes) << "in what the database stores";
    }

    // groups returns lists of indexes into candidates. The expected groups pair 2 with 7 and 4
    // with 5, with names shown as stored, blanks included. Row 6 stays out for its birth date, and
    // rows 1 and 3 have no partner.
    const std::vector<duplicates::Candidate> candidates = duplicates::readCandidates(connection, fields);
    QList<QStringList> grouped;
    for (const std::vector<size_t>& group : duplicates::groups(candidates)) {
        QStringList members;
        for (const size_t member : group)
            members << candidates[member].number + u' ' + candidates[member].name;
        grouped << members;
    }
    const QList<QStringList> expected{
        {QStringLiteral("2 ÂNGELA LÚCIA"), QStringLiteral("7 Ângela Lúcia")},
        {QStringLiteral("4 JOSÉ DA CONCEIÇÃO"), QStringLiteral("5 JOSE  DA CONCEICAO ")},
    };
    EXPECT_EQ(grouped, expected);
}

// Runs the external pdftotext tool with -layout, sending text to standard output. It waits up to
// 60 s and returns whatever was read, so the result is empty if the tool cannot start.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// What a department does on its first day, through quadrivio-admin: `upgrade`, then a
// CSV export and documents printed from the old rows, each showing the accents.
TEST_P(OldDatabaseTest, ExportAndDocumentsShowTheAccents)
{
    // Writes a config file for the old database into the folder and runs upgrade through the admin
    // process first; a nonzero status stops the test and prints the tool's error output.
    const QString config = writeConfigFor(folder.path(), old->params());
    const ProcessRun upgraded = quadrivioAdmin({"upgrade", "--config", config});
    ASSERT_EQ(upgraded.status, 0) << upgraded.err.toStdString();

    struct Output {
        const char* what;
        QStringList arguments; // with --pdf the output is that file's text, else standard output
        QStringList shown;
    };
    const QString pdf = folder.filePath(QStringLiteral("documento.pdf"));
    // Each output lists strings that must appear. CSV dates come out day first, for example
    // 2019-03-04 as 04/03/2019, and the users export must show both the capitalized and the
    // lower-case stored spellings.
    const Output outputs[] = {
        {"CSV export of the requests",
         {"export", "cdsaluno", "--sort", "CODIGO"},
         {u"1,,JOÃO D'ÁVILA CONCEIÇÃO,04/03/2019"_s, u"2,,ÂNGELA LÚCIA,06/05/2018"_s}},
        {"CSV export filtered on an accented name",
         {"export", "cdsaluno", "--filter", "NOME_ALUNO ilike '%ângela%'"},
         {u"ÂNGELA LÚCIA"_s}},
        {"CSV export of the users", {"export", "CdsUsuario"}, {u"João"_s, u"joão"_s}},
        {"the referral of one request",
         {"render", "TRelEncaminhamento", "--where", "CODIGO=1", "--pdf", pdf},
         {u"JOÃO D'ÁVILA CONCEIÇÃO"_s}},
        {"the list of requests",
         {"render", "TRelPesquisaEncaminhamento", "--pdf", pdf},
         {u"JOÃO D'ÁVILA CONCEIÇÃO"_s, u"ÂNGELA LÚCIA"_s, u"BRUNO"_s}},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        // The PDF is removed before every run, so a file left by an earlier case cannot pass for
        // this one's output.
        QFile::remove(pdf);
        const ProcessRun run = quadrivioAdmin(o.arguments + QStringList{QStringLiteral("--config"), config});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // Only runs given --pdf are checked through the PDF's text; the others are checked through
        // the captured standard output.
        const QString text = o.arguments.contains(QStringLiteral("--pdf")) ? pdfText(pdf) : run.out;
        for (const QString& shown : o.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in:\n" << text.toStdString();
    }
}

// Each test runs once per character set, with the client set equal to the database set; the name
// generator uses the database set, so instances end in NONE, WIN1252 or ISO8859_1.
INSTANTIATE_TEST_SUITE_P(CharacterSets, OldDatabaseTest,
                         ::testing::Values(Encoding{"NONE", "NONE"}, Encoding{"WIN1252", "WIN1252"},
                                           Encoding{"ISO8859_1", "ISO8859_1"}),
                         [](const auto& suite) { return std::string(suite.param.database); });

} // namespace
