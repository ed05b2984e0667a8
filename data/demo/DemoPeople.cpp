/*
 * Draws names, addresses, phone numbers, CPF numbers and dates for the sample data from one 64-bit
 * Mersenne Twister seeded at construction. Every drawing method reaches the generator through
 * number() or chance(), and pick() itself draws with number(), so the values come out in the order
 * the calls are made. Changing the order, or adding or removing a call, shifts every later value
 * for the same seed. cpfWithCheckDigits is the only function here that draws nothing; it only
 * computes the two check digits.
 */
#include "data/demo/DemoPeople.h"

namespace db::DemoData {

namespace {

// childName takes a first name from this list or from kBoys with even odds; womanName always takes
// one from here.
const char* const kGirls[] = {"MARIA",   "ANA",       "JULIA",  "BEATRIZ",  "LARISSA", "MARIANA", "GABRIELA", "LETICIA",
                              "ISABELA", "LUIZA",     "CAMILA", "FERNANDA", "AMANDA",  "VITORIA", "HELOISA",  "ALICE",
                              "LAURA",   "VALENTINA", "SOFIA",  "MANUELA",  "CLARA",   "YASMIN",  "RAFAELA",  "BRUNA"};
const char* const kBoys[] = {"JOAO",    "PEDRO", "LUCAS",   "GABRIEL", "MATEUS", "GUILHERME", "RAFAEL", "GUSTAVO",
                             "FELIPE",  "ENZO",  "MIGUEL",  "ARTHUR",  "DAVI",   "BERNARDO",  "HEITOR", "SAMUEL",
                             "LORENZO", "THEO",  "NICOLAS", "BRENO",   "CAIO",   "VINICIUS",  "DANIEL", "LEONARDO"};
// Each full name takes two surnames drawn independently, so the same surname can appear twice in
// one name.
const char* const kSurnames[] = {"SILVA",   "SANTOS",     "OLIVEIRA", "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",
                                 "PEREIRA", "LIMA",       "GOMES",    "COSTA",     "RIBEIRO",   "MARTINS",  "CARVALHO",
                                 "ALMEIDA", "LOPES",      "SOARES",   "FERNANDES", "VIEIRA",    "BARBOSA",  "ROCHA",
                                 "DIAS",    "NASCIMENTO", "ANDRADE",  "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",
                                 "MENDES",  "FREITAS",    "CARDOSO",  "RAMOS",     "TEIXEIRA",  "CORREIA",  "MOURA"};
const char* const kStreets[] = {
    "RUA DAS FLORES",       "RUA SAO PEDRO",          "AVENIDA BRASIL",         "RUA DO COMERCIO",
    "RUA SETE DE SETEMBRO", "RUA QUINZE DE NOVEMBRO", "AVENIDA GETULIO VARGAS", "RUA TIRADENTES",
    "TRAVESSA DA PAZ",      "RUA DOM PEDRO I",        "RUA DAS PALMEIRAS",      "AVENIDA JK",
    "RUA DO SOL",           "RUA BOA VISTA",          "RUA DOS PESCADORES"};
const char* const kDistricts[] = {"CENTRO",
                                  "JARDIM AMERICA",
                                  "VILA NOVA",
                                  "SAO JOSE",
                                  "BOA ESPERANCA",
                                  "NOVA CIDADE",
                                  "ALTO DA BOA VISTA",
                                  "PLANALTO",
                                  "SANTA LUZIA",
                                  "BELA VISTA",
                                  "CONJUNTO HABITACIONAL",
                                  "ZONA RURAL"};
const char* const kCities[] = {"SAO JOSE", "SANTA LUZIA", "BOA VISTA", "NOVA ESPERANCA", "RIO CLARO"};
const char* const kAreaCodes[] = {"11", "21", "31", "41", "61", "71", "81", "85", "91", "98"};

// fromLatin1 reads each byte as one character, which is enough for these plain ASCII tables.
QString joined(const char* first, const QString& rest)
{
    return QString::fromLatin1(first) + u' ' + rest;
}

} // namespace

DemoPeople::DemoPeople(quint64 seed)
    : m_random(seed)
{
}

// Both ends are included: number(1, 2500) can return 1 and 2500.
int DemoPeople::number(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool DemoPeople::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

QString DemoPeople::surname()
{
    return QString::fromLatin1(pick(kSurnames));
}

QString DemoPeople::childName()
{
    return joined(chance(0.5) ? pick(kGirls) : pick(kBoys), surname() + u' ' + surname());
}

QString DemoPeople::womanName()
{
    return joined(pick(kGirls), surname() + u' ' + surname());
}

QString DemoPeople::manName()
{
    return joined(pick(kBoys), surname() + u' ' + surname());
}

QString DemoPeople::street()
{
    return QString::fromLatin1(pick(kStreets)) + QStringLiteral(", ") + QString::number(number(1, 2500));
}

QString DemoPeople::district()
{
    return QString::fromLatin1(pick(kDistricts));
}

QString DemoPeople::city()
{
    return QString::fromLatin1(pick(kCities));
}

// Adds one digit character per draw by offsetting from '0'. The space is reserved up front because
// the length is known.
QString DemoPeople::digits(int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + number(0, 9));
    return text;
}

// The area code comes from the table, then a fixed 9, then two runs of four random digits, which
// gives the shape "(11)91234-5678".
QString DemoPeople::phone()
{
    return QStringLiteral("(%1)9%2-%3").arg(QString::fromLatin1(pick(kAreaCodes)), digits(4), digits(4));
}

// Draws nine random digits, appends the two check digits, and splits the eleven into the groups 3,
// 3, 3 and 2.
QString DemoPeople::cpf()
{
    const QString all = cpfWithCheckDigits(digits(9));
    return QStringLiteral("%1.%2.%3-%4").arg(all.mid(0, 3), all.mid(3, 3), all.mid(6, 3), all.mid(9, 2));
}

// The offset is drawn from 0 to the day count inclusive, so both end dates can come out. For a
// span 30 days long, the offset falls in 0..30.
QDate DemoPeople::dateBetween(const QDate& first, const QDate& last)
{
    return first.addDays(number(0, static_cast<int>(first.daysTo(last))));
}

// Each pass weights the digits so far from length+1 down to 2, then takes (sum*10) mod 11, with 10
// becoming 0. For 111444777, the first sum is 162; 1620 mod 11 is 3. The second sum, over
// 1114447773, is 204; 2040 mod 11 is 5. The result is 11144477735.
QString cpfWithCheckDigits(const QString& nineDigits)
{
    QString all = nineDigits;
    for (int length = 9; length <= 10; ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += all[i].digitValue() * (length + 1 - i);
        const int rest = (sum * 10) % 11;
        all += QChar(u'0' + (rest == 10 ? 0 : rest));
    }
    return all;
}

} // namespace db::DemoData
