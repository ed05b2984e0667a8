#pragma once

#include "data/firebird/ConnectionParams.h"

// The database the benchmarks read: placement requests made by the sample-data
// generator (QUADRIVIO_BENCH_SCALE of them, 1,000,000 unless set), created once under
// the build folder and reused by later runs.
db::ConnectionParams benchDatabase();
int benchScale();
// The same with `count` requests, whatever the scale.
db::ConnectionParams requestsDatabase(int count);
// The same for the annual registrations: QUADRIVIO_BENCH_SCALE registrations beside a
// small sample of every other register.
db::ConnectionParams registrationsDatabase();
// The class enrolment: 1,000 class groups holding 100,000 lines in all, each line a
// registration of its own, beside a small sample of every other register.
db::ConnectionParams enrolmentDatabase();
// The requests of requestsDatabase(count), their words spelt as Portuguese spells them
// ("JOÃO", "SÃO JOSÉ", "LETÍCIA"), in two databases holding the same rows: one of
// character set UTF8, as the program makes it, and one of character set NONE holding the
// Windows-1252 bytes the old workstations wrote, taken over by `upgrade`.
struct AccentedDatabases {
    db::ConnectionParams utf8;
    db::ConnectionParams none;
};
AccentedDatabases accentedRequestsDatabases(int count);
