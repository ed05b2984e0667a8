/*
 * Tests the write-back of a ClientDataSet: posted inserts, edits and deletes wait as pending
 * changes until applyUpdates writes them. Refusals from that write come back in an ApplyResult
 * instead of as exceptions. A row is found again in the table by its values as read, so a row that
 * another connection changed or deleted is refused as a Conflict, and a failed write-back stores
 * none of its changes. Values are also checked when they are set or typed: required fields on
 * post, typed text against the field type, and text length counted in characters.
 */
#include "tests/dataset/DataSetFixture.h"

#include "data/firebird/DatabaseError.h"

namespace {

class WriteBackTest : public DataSetFixture {};

TEST_F(WriteBackTest, InsertsUpdatesAndDeletesReachTheTable)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{1});
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("E.M. SÃO JOSÉ"));
    schools->post();
    // insert and append both add a row, and each post counts as one change.
    schools->append();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("CMEI A"));
    schools->post();
    EXPECT_EQ(schools->changeCount(), 2);
    ASSERT_TRUE(schools->applyUpdates(0).ok());
    EXPECT_EQ(schools->changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 2);

    ASSERT_TRUE(schools->locate(QStringLiteral("ID_ESCOLA"), qint64{1}));
    schools->edit();
    schools->setValue(QStringLiteral("ENDERECO"), QStringLiteral("RUA A, 1"));
    schools->post();
    // A second edit of a row that is already modified merges into the same pending change, so
    // changeCount stays at 1.
    schools->edit();
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("E.M. SAO JOSE"));
    schools->post(); // two edits, one change
    EXPECT_EQ(schools->changeCount(), 1);
    ASSERT_TRUE(schools->locate(QStringLiteral("ID_ESCOLA"), qint64{2}));
    // The delete becomes the second pending change and is written by the same applyUpdates.
    schools->remove();
    const db::ApplyResult result = schools->applyUpdates(0);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA WHERE ESCOLA = 'E.M. SAO JOSE' AND "
                                    "ENDERECO = 'RUA A, 1'")),
              1);
}

TEST_F(WriteBackTest, ARowInsertedAndDeletedNeverReachesTheTable)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{5});
    schools->post();
    // Removing a row that was only inserted leaves no pending change at all, and the table stays
    // empty.
    schools->remove();
    EXPECT_EQ(schools->changeCount(), 0);
    EXPECT_TRUE(schools->applyUpdates(0).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 0);
}

TEST_F(WriteBackTest, PostRefusesAnEmptyRequiredFieldAndKeepsEditing)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("SEM CODIGO"));
    try {
        schools->post();
        FAIL() << "a row without its id must be refused";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ID_ESCOLA"))) << error.what();
    }
    // A refused post neither leaves insert mode nor loses what was typed, so the clerk can finish
    // the row or cancel it.
    EXPECT_EQ(schools->state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(schools->asString(QStringLiteral("ESCOLA")), QStringLiteral("SEM CODIGO"));
    // cancel discards the unposted row, leaving no record and no change.
    schools->cancel();
    EXPECT_EQ(schools->recordCount(), 0);
    EXPECT_EQ(schools->changeCount(), 0);
}

TEST_F(WriteBackTest, TypedTextIsCheckedAgainstTheFieldType)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->edit();
    // Each setText parses by field type and throws on '12a' or on an impossible date, and the row
    // stays in edit mode.
    EXPECT_THROW(requests->setText(QStringLiteral("CODIGO"), QStringLiteral("12a")), db::DatabaseError);
    EXPECT_THROW(requests->setText(QStringLiteral("DATA_NASC"), QStringLiteral("31/02/2020")), db::DatabaseError);
    // 2020 is a leap year, so 29/02 is accepted; dates are typed as day/month/year.
    requests->setText(QStringLiteral("DATA_NASC"), QStringLiteral("29/02/2020"));
    requests->setText(QStringLiteral("HORA_ED"), QStringLiteral("13:45:10"));
    // Empty text stores NULL in the field.
    requests->setText(QStringLiteral("ID_ESCOLA"), QStringLiteral(""));
    requests->post();
    EXPECT_EQ(requests->asDate(QStringLiteral("DATA_NASC")), QDate(2020, 2, 29));
    EXPECT_EQ(requests->displayText(QStringLiteral("HORA_ED")), QStringLiteral("13:45:10"));
    EXPECT_TRUE(db::isNull(requests->value(QStringLiteral("ID_ESCOLA"))));
}

TEST_F(WriteBackTest, PhotographsAreWrittenAndReadWhole)
{
    // 200000 bytes cycling through 0 to 250, zero bytes included, so a truncated or altered read
    // would not compare equal.
    QByteArray photo(200000, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(i % 251);
    auto staff = dataSet(QStringLiteral("FUNCIONARIO"));
    staff->open();
    staff->insert();
    staff->setValue(QStringLiteral("ID"), qint64{1});
    staff->setValue(QStringLiteral("FOTO"), photo);
    staff->setValue(QStringLiteral("CNH_CAT"), QStringLiteral("B"));
    staff->post();
    ASSERT_TRUE(staff->applyUpdates(0).ok());

    // The row is found again by its other columns, whatever the photograph holds.
    staff->edit();
    staff->setValue(QStringLiteral("NOME"), QStringLiteral("ANA"));
    staff->post();
    const db::ApplyResult edited = staff->applyUpdates(0);
    ASSERT_TRUE(edited.ok()) << edited.message().toStdString();

    auto again = dataSet(QStringLiteral("FUNCIONARIO"));
    again->open();
    EXPECT_EQ(again->asBytes(QStringLiteral("FOTO")), photo);
    EXPECT_EQ(again->asString(QStringLiteral("NOME")), QStringLiteral("ANA"));
    // CNH_CAT reads back padded with spaces to 10 characters, the width that its refusal message
    // names in the text-length test.
    EXPECT_EQ(again->asString(QStringLiteral("CNH_CAT")), QStringLiteral("B         "));
}

TEST_F(WriteBackTest, ARowChangedByAnotherWorkstationIsNotOverwritten)
{
    // A second connection plays the other workstation, with its own dataset over the same table.
    auto otherConnection = database.connect();
    auto here = dataSet(QStringLiteral("VAGAS"));
    auto there = dataSet(QStringLiteral("VAGAS"), otherConnection.get());
    here->open();
    there->open();

    there->first();
    there->edit();
    there->setValue(QStringLiteral("QTD_VAGAS"), qint64{4});
    there->post();
    // The other workstation saves first, so the copy of row 1 held by here is now stale.
    ASSERT_TRUE(there->applyUpdates(0).ok());

    here->last(); // an unrelated change in the same write-back
    here->edit();
    here->setValue(QStringLiteral("QTD_VAGAS"), qint64{9});
    here->post();
    here->first(); // the row the other workstation changed
    here->edit();
    here->setValue(QStringLiteral("QTD_VAGAS"), qint64{2});
    here->post();
    // Of two pending changes only row 1 conflicts, and the result reports exactly that one
    // failure.
    const db::ApplyResult result = here->applyUpdates(0);
    EXPECT_EQ(result.failures, 1);
    ASSERT_EQ(result.reasons.size(), 1);
    EXPECT_TRUE(result.reasons[0].row.contains(QStringLiteral("VAGA_CODIGO = 1"))) << result.message().toStdString();
    EXPECT_FALSE(result.reasons[0].reason.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), -1)
        << "nothing of a failed write-back is stored";
    // Both changes stay pending after the failed write-back.
    EXPECT_EQ(here->changeCount(), 2);
    // refresh throws here while the two changes are still pending.
    EXPECT_THROW(here->refresh(), db::DatabaseError);

    // A row deleted elsewhere cannot be deleted here either.
    there->last();
    there->remove();
    ASSERT_TRUE(there->applyUpdates(0).ok());
    // Drops the pending changes. here still holds the last row as it was read, although the other
    // workstation has just deleted it.
    here->cancelUpdates();
    here->last();
    // Deleting a row that no longer exists in the table fails as well, instead of passing
    // silently.
    here->remove();
    EXPECT_EQ(here->applyUpdates(0).failures, 1);
}

TEST_F(WriteBackTest, RefreshKeepsFilterAndSortAndSeesOtherWorkstations)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->open();
    requests->setFilter(QStringLiteral("NOME_ESCOLAS = 'CMEI GIRASSOL'"));
    requests->setFiltered(true);
    // Inserted straight into the table after open, so only refresh can bring it in.
    execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, NOME_ESCOLAS) VALUES "
                           "(40, 'ALICE', 'CMEI GIRASSOL')"));
    requests->refresh();
    // ALICE sorts first and passes the filter, which shows that refresh kept both the sort and the
    // filter.
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("40|3|10"));
}

// Two workstations changing one staff member's photograph: the second to save is
// refused like any other conflict, whatever the two photographs are.
TEST_F(WriteBackTest, APhotographChangedElsewhereIsAConflict)
{
    // Three distinct 50000-byte photographs for the cases below.
    const QByteArray first(50000, 'a'), second(50000, 'b'), mine(50000, 'c');
    struct Case {
        const char* name;
        db::Value stored; // when both workstations read the row
        db::Value there;  // what the other workstation saved
        bool photoHere;   // this clerk changes the photograph (else only the name)
        // Whether applyUpdates is expected to succeed.
        bool saved;
    };
    // 'emptied there' shows that empty bytes count as a change from the bytes read. 'replaced
    // there, name changed here' shows that the photograph is compared even when the clerk left it
    // alone.
    const Case cases[] = {
        {"added there", db::Value(), second, true, false},
        {"replaced there", first, second, true, false},
        {"removed there", first, db::Value(), true, false},
        {"emptied there", first, QByteArray(""), true, false},
        {"replaced there, name changed here", first, second, false, false},
        {"the same bytes saved again there", first, first, true, true},
    };
    // Each case uses a new ID, so the rows of earlier cases do not interfere.
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        {
            // Stored before the dataset opens, so here reads c.stored as the row's photograph.
            db::Transaction transaction(*connection);
            db::Statement insert(transaction, QStringLiteral("INSERT INTO FUNCIONARIO (ID, FOTO) VALUES (:id, :foto)"));
            insert.setValue(QStringLiteral("id"), id);
            insert.setValue(QStringLiteral("foto"), c.stored);
            insert.execute();
            transaction.commit();
        }
        auto here = dataSet(QStringLiteral("FUNCIONARIO"));
        here->open();
        {
            // Changed after the dataset read the row, playing the other workstation's save.
            db::Transaction transaction(*connection);
            db::Statement update(transaction, QStringLiteral("UPDATE FUNCIONARIO SET FOTO = :foto WHERE ID = :id"));
            update.setValue(QStringLiteral("id"), id);
            update.setValue(QStringLiteral("foto"), c.there);
            update.execute();
            transaction.commit();
        }
        ASSERT_TRUE(here->locate(QStringLiteral("ID"), id));
        here->edit();
        here->setValue(c.photoHere ? QStringLiteral("FOTO") : QStringLiteral("NOME"),
                       c.photoHere ? db::Value(mine) : db::Value(QStringLiteral("ANA")));
        here->post();
        const db::ApplyResult result = here->applyUpdates(0);
        EXPECT_EQ(result.ok(), c.saved) << result.message().toStdString();
        // Every reported failure must be a Conflict. In the last case the same bytes were written
        // again, the row still matches what was read, and the save succeeds.
        for (const db::ApplyResult::Failure& failure : result.reasons)
            EXPECT_EQ(failure.kind, db::ApplyResult::FailureKind::Conflict);
    }
}

// A text longer than its field is refused with the field and its limit named, and the
// field keeps what it had; the limit counts characters, so a character outside the
// basic plane (two QChars) counts once. Half of such a character, as a box that cut the
// text at its length leaves it, is refused too: it would be stored as "?".
TEST_F(WriteBackTest, TextLongerThanItsFieldOrWithASplitCharacterIsRefused)
{
    // A single character outside the basic plane, which a QString holds as two QChars.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* table;
        const char* field;
        QString text;
        const char* refusal; // the words of the refusal; null when the text is taken
    };
    // Limits named in the refusals: NOME_ALUNO and OBS 255 characters, CPF 15, CNH_CAT 10. 254
    // 'A's plus the emoji is 256 QChars but only 255 characters, so it fits.
    const Case cases[] = {
        {"ENCAMINHAMENTO", "NOME_ALUNO", QString(255, u'A'), nullptr},
        {"ENCAMINHAMENTO", "NOME_ALUNO", QString(256, u'A'), "no máximo 255 caracteres"},
        {"ENCAMINHAMENTO", "OBS", QString(300, u'B'), "no máximo 255 caracteres"},
        {"ENCAMINHAMENTO", "NOME_ALUNO", QString(254, u'A') + emoji, nullptr},
        {"ENCAMINHAMENTO", "NOME_ALUNO", QString(255, u'A') + emoji, "no máximo 255 caracteres"},
        {"ENCAMINHAMENTO", "NOME_ALUNO", QString(254, u'A') + emoji.front(), "caractere incompleto"},
        {"ENCAMINHAMENTO", "NOME_ALUNO", emoji.back() + QStringLiteral("A"), "caractere incompleto"},
        {"ENCAMINHAMENTO", "CPF", QStringLiteral("123.456.789-012"), nullptr},
        {"ENCAMINHAMENTO", "CPF", QStringLiteral("123.456.789-0123"), "no máximo 15 caracteres"},
        {"FUNCIONARIO", "CNH_CAT", QStringLiteral("ABCDEFGHIJK"), "no máximo 10 caracteres"},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        auto rows = dataSet(QString::fromLatin1(c.table));
        rows->open();
        rows->append();
        // The first field of the table gets the value 90 so that the appended row has one; this
        // dataset is never saved.
        rows->setValue(rows->fields().front().name, qint64{90});
        // Each text goes through both setValue and setText, and both must apply the same limits.
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + " with " + std::to_string(c.text.size()) + " QChars, " +
                         (typed ? "typed" : "set"));
            // Resetting to ANTES first lets a refusal be seen to keep the previous value.
            rows->setValue(field, QStringLiteral("ANTES"));
            try {
                typed ? rows->setText(field, c.text) : rows->setValue(field, c.text);
                // Reached only when the text was taken without an exception.
                EXPECT_EQ(c.refusal, nullptr) << "took a text it must refuse";
                EXPECT_EQ(rows->asString(field), c.text);
            } catch (const db::DatabaseError& error) {
                ASSERT_NE(c.refusal, nullptr) << error.what();
                EXPECT_TRUE(error.message().contains(field)) << error.what();
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.refusal))) << error.what();
                EXPECT_EQ(rows->asString(field), QStringLiteral("ANTES"));
            }
        }
    }

    // The longest name with a character outside the basic plane is stored whole.
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->append();
    requests->setValue(QStringLiteral("CODIGO"), qint64{91});
    // Typed at the full limit and read back straight from the table, so a cut or replaced emoji
    // would show.
    requests->setText(QStringLiteral("NOME_ALUNO"), QString(254, u'A') + emoji);
    ASSERT_TRUE(requests->applyUpdates(0).ok());
    EXPECT_EQ(database.text(QStringLiteral("SELECT NOME_ALUNO FROM ENCAMINHAMENTO WHERE CODIGO = 91")),
              QString(254, u'A') + emoji);
}

// A control hands its typed text over when the row is posted: when the dataset refuses
// it, the row is not posted without it.
TEST_F(WriteBackTest, AValueRefusedWhileControlsHandOverStopsThePost)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->append();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{1});
    QString typed = QString(101, u'E');
    // Plays a control handing over its text during post. The refusal is swallowed here, as a
    // control would swallow it, and post must still fail.
    QObject::connect(schools.get(), &db::ClientDataSet::aboutToPost, [&] {
        try {
            schools->setText(QStringLiteral("ESCOLA"), typed);
        } catch (const db::DatabaseError&) {
            // a control shows the refusal itself and keeps the text
        }
    });
    try {
        schools->post();
        FAIL() << "the row was posted without the refused text";
    } catch (const db::DatabaseError& error) {
        // ESCOLA allows 100 characters, so the 101 'E's are refused.
        EXPECT_TRUE(error.message().contains(QStringLiteral("no máximo 100 caracteres"))) << error.what();
    }
    EXPECT_EQ(schools->state(), db::ClientDataSet::State::Insert);
    // Nothing was posted, so no change is pending and the row is still being inserted.
    EXPECT_EQ(schools->changeCount(), 0);

    typed.chop(1); // the clerk shortens it
    // At 100 characters the handover succeeds during post, and the row is posted with that text.
    schools->post();
    EXPECT_EQ(schools->asString(QStringLiteral("ESCOLA")), typed);
    EXPECT_EQ(schools->changeCount(), 1);
}

// A time written by another program with a tenth of a millisecond still finds its row,
// save after save, and keeps that precision.
TEST_F(WriteBackTest, ARowWithAFinerTimeThanAMillisecondCanBeChangedAndDeleted)
{
    // Stores a time with four decimal digits of seconds, finer than a millisecond, on rows 1 and 2
    // outside the dataset.
    execute(QStringLiteral("UPDATE ENCAMINHAMENTO SET HORA_ED = '12:00:00.1234' WHERE CODIGO IN (1, 2)"));
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    // Two saves in a row: the second must still find row 1 by its time as the first save left it.
    for (const char* status : {"PRIMEIRA", "SEGUNDA"}) {
        SCOPED_TRACE(status);
        ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{1}));
        requests->edit();
        requests->setValue(QStringLiteral("STATUS"), QString::fromLatin1(status));
        requests->post();
        const db::ApplyResult result = requests->applyUpdates(0);
        ASSERT_TRUE(result.ok()) << result.message().toStdString();
    }
    // EXTRACT(MILLISECOND) gives 123.4, so the tenth of a millisecond survived both writes.
    EXPECT_EQ(database.text(QStringLiteral("SELECT STATUS || ' ' || EXTRACT(MILLISECOND FROM HORA_ED) "
                                           "FROM ENCAMINHAMENTO WHERE CODIGO = 1")),
              QStringLiteral("SEGUNDA 123.4"));

    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{2}));
    // Deleting row 2 has to find it by the same fine time.
    requests->remove();
    const db::ApplyResult removed = requests->applyUpdates(0);
    ASSERT_TRUE(removed.ok()) << removed.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO WHERE CODIGO = 2")), 0);
}

} // namespace
