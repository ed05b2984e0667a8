/*
 * Gives widget tests a window over a database that already holds three requests and two schools.
 * SetUp connects, inserts the rows and only then opens the ENCAMINHAMENTO and ESCOLA datasets, so
 * both read the rows just written. A data source over the requests is kept for binding controls.
 * The window also holds a spare line edit, `other`, that the focus can move to.
 */
#pragma once

#include "data/dataset/DataSource.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// A window on a real database with requests and schools, for trying bound controls.
class WidgetFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The connection must exist before execute and open run, since both work through it.
        connection = database.connect();
        execute("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, CONTATO_1, DATA_NASC, STATUS, ID_ESCOLA, RECEBE_S_N) "
                "VALUES (1, 'MARIA', '(11)91234-5678', '2019-03-05', 'ENCAMINHADO', 2, 'S')");
        execute("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, STATUS, RECEBE_S_N) "
                "VALUES (2, 'JOAO', 'AGUARDANDO', 'N')");
        // Each request fills a different set of columns, so controls meet both filled and unset
        // values.
        execute("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, STATUS) VALUES (3, 'ANA', 'URGENTE')");
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. CORA CORALINA')");
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI GIRASSOL')");
        requests = open("ENCAMINHAMENTO");
        schools = open("ESCOLA");
        source = std::make_unique<db::DataSource>(requests.get());
        window.setLayout(new QVBoxLayout);
        // The window owns this line edit through its parent, so the raw pointer needs no delete.
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        window.layout()->addWidget(other);
    }

    std::unique_ptr<db::ClientDataSet> open(const char* table)
    {
        auto dataSet = tableDataSet(*connection, QString::fromLatin1(table));
        dataSet->open();
        return dataSet;
    }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        // The window must be active before focus can move between its controls, so tests that
        // depend on focus call this first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A control added to a window already on screen is shown as well.
    void add(QWidget* control)
    {
        window.layout()->addWidget(control);
        control->show();
    }

    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::ClientDataSet> requests;
    std::unique_ptr<db::ClientDataSet> schools;
    std::unique_ptr<db::DataSource> source;
    // Declared after the data objects, so it is destroyed before them, and any control in it goes
    // while its source and dataset still exist.
    QWidget window;
    QLineEdit* other = nullptr;
};
