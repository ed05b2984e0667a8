/*
 * Finds sets of records that may be the same child. readCandidates reads every row of a checked
 * table in number order, and groups links records that share a CPF key or a name-and-birth key.
 * The links go through a union-find over record positions, so two records tied only through a
 * third record still land in one group.
 */
#include "data/DuplicateGroups.h"

#include "data/DuplicateKeys.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <numeric>

namespace duplicates {

namespace {

// Records joined into sets, each set named by one of its records.
class Sets {
public:
    explicit Sets(size_t count)
        : m_parent(count)
    {
        std::iota(m_parent.begin(), m_parent.end(), size_t{0});
    }

    // Path halving: each step points the record at its grandparent, which shortens later searches.
    size_t find(size_t record)
    {
        while (m_parent[record] != record)
            record = m_parent[record] = m_parent[m_parent[record]];
        return record;
    }

    void join(size_t a, size_t b)
    {
        const size_t first = find(a);
        const size_t second = find(b);
        // The lower index always becomes the root, so each set is named by its lowest record, and
        // the std::map below yields groups in order of their first record.
        if (first != second)
            m_parent[std::max(first, second)] = std::min(first, second);
    }

private:
    std::vector<size_t> m_parent;
};

} // namespace

std::vector<Candidate> readCandidates(db::Connection& connection, const DuplicateFields& fields)
{
    // The names come from our own list of tables, never from the command line.
    db::Transaction transaction(connection);
    db::Statement statement(transaction, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %1")
                                             .arg(fields.number, fields.name, fields.birthDate, fields.cpf, fields.date,
                                                  fields.status, fields.table));
    statement.execute();
    std::vector<Candidate> records;
    while (statement.fetch())
        records.push_back({statement.text(0), statement.text(1), statement.date(2), statement.text(3),
                           statement.date(4), statement.text(5)});
    transaction.commit();
    return records;
}

std::vector<std::vector<size_t>> groups(const std::vector<Candidate>& records)
{
    Sets sets(records.size());
    QHash<QString, size_t> firstWithCpf;
    QHash<QString, size_t> firstWithName;
    auto meet = [&sets](QHash<QString, size_t>& first, const QString& key, size_t record) {
        // An empty key is skipped, so records without a CPF or name are not all joined to one
        // another.
        if (key.isEmpty())
            return;
        const auto found = first.constFind(key);
        if (found == first.cend())
            first.insert(key, record);
        else
            sets.join(*found, record);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        meet(firstWithCpf, cpfKey(records[i].cpf), i);
        meet(firstWithName, nameKey(records[i].name, records[i].birth), i);
    }
    std::map<size_t, std::vector<size_t>> byFirst;
    // Positions are visited in increasing order, so each group lists its records in the order of
    // `records`.
    for (size_t i = 0; i < records.size(); ++i)
        byFirst[sets.find(i)].push_back(i);
    std::vector<std::vector<size_t>> found;
    for (auto& [first, members] : byFirst)
        if (members.size() > 1)
            found.push_back(std::move(members));
    return found;
}

} // namespace duplicates
