#pragma once

#include <QDate>
#include <QString>

#include <random>

namespace db::DemoData {

// Makes up plausible Brazilian people, addresses and document numbers from one seeded
// generator, so that a seed always gives the same register.
class DemoPeople {
public:
    explicit DemoPeople(quint64 seed);

    int number(int low, int high); // inclusive
    bool chance(double probability);
    template <typename List>
    const auto& pick(const List& list)
    {
        return list[number(0, static_cast<int>(std::size(list)) - 1)];
    }

    QString childName();
    QString womanName();
    QString manName();
    QString surname();
    QString street();
    QString district();
    QString city();
    QString phone(); // "(dd)ddddd-dddd"
    QString cpf();   // "ddd.ddd.ddd-dd", with valid check digits
    QString digits(int count);
    QDate dateBetween(const QDate& first, const QDate& last);

private:
    std::mt19937_64 m_random;
};

// The CPF check digits of nine digits, computed the way the Receita Federal defines them.
QString cpfWithCheckDigits(const QString& nineDigits);

} // namespace db::DemoData
