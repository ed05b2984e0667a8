#pragma once

#include <QtGlobal>

#include <functional>

namespace db {

class Connection;

// Deterministic sample data for every table: the same scale and seed always give the
// same rows. It serves screenshots, manual trials, tests and the benchmarks.
namespace DemoData {

// How many rows each register gets for `requests` placement requests.
struct Counts {
    int requests = 0;
    int students = 0;      // ALUNOS_GERAL
    int registrations = 0; // CAD_ESCOLAR_ANUAL
    int classes = 0;       // ENTURMACAO
    int enrolled = 0;      // ENTURMACAO_DETALHES
    int staff = 0;
    int assets = 0;
    int transport = 0;
    int logs = 0;

    static Counts forScale(int requests);
};

// Reports each table as it is filled, with the rows written so far.
using Progress = std::function<void(const char* table, int rows)>;

// Fills an initialised database that holds no sample rows yet.
void fill(Connection& connection, int requests, quint64 seed, const Progress& progress = {});
// The same with the count of each register given.
void fill(Connection& connection, const Counts& counts, quint64 seed, const Progress& progress = {});

} // namespace DemoData
} // namespace db
