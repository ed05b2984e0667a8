#pragma once

#include <QStringList>

// The value lists the screens offer in their combo boxes. Requests, vacancies and
// registrations store the chosen text and are matched by exact equality, so every
// screen must take its names from here.
namespace FixedLists {

const QStringList& grades();
// The grades of the annual registration: the grades without "INTEGRAL".
const QStringList& registrationGrades();
// The admission criteria of the annual registration.
const QStringList& criteria();
const QStringList& shifts();
const QStringList& statuses();
const QStringList& months();
// The 27 federative units' two-letter codes, ordered by the unit's full name.
const QStringList& federativeUnits();

// The municipality's public schools: CMEI, then E.E., then E.M. names.
const QStringList& schoolNames();
// Public schools, the private "COLEGIO " schools and, last, "OUTRO(A)S".
const QStringList& extendedSchoolNames();
// Public and private schools, without "OUTRO(A)S".
const QStringList& schoolNamesWithoutOthers();
// The schools of the annual registration: the CMEI and E.M. names.
const QStringList& annualRegistrationSchoolNames();

} // namespace FixedLists
