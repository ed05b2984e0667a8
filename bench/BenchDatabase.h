#pragma once

#include "data/firebird/ConnectionParams.h"

// The database the benchmarks read: placement requests made by the sample-data
// generator (QUADRIVIO_BENCH_SCALE of them, 1,000,000 unless set), created once under
// the build folder and reused by later runs.
db::ConnectionParams benchDatabase();
int benchScale();
// The same for the annual registrations: QUADRIVIO_BENCH_SCALE registrations beside a
// small sample of every other register.
db::ConnectionParams registrationsDatabase();
