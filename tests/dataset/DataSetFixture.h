#pragma once

#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// A test database with a handful of placement requests and vacancies, and a client
// dataset over any of its tables built the way the data module builds them.
class DataSetFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Keyed by the table's id column.
    std::unique_ptr<db::ClientDataSet> dataSet(const QString& table, db::Connection* on = nullptr);
    void execute(const QString& sql);
    qint64 scalar(const QString& sql);
    // The values of one column over the visible rows, joined with "|".
    static QString column(db::ClientDataSet& dataSet, const QString& field);

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
};
