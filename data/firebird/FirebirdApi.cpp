#include "data/firebird/FirebirdApi.h"

#include "data/firebird/DatabaseError.h"
#include "data/firebird/EmbeddedEnvironment.h"

using namespace Firebird;

namespace db::fb {

IMaster* master()
{
    static IMaster* const instance = [] {
        EmbeddedEnvironment::prepare();
        return fb_get_master_interface();
    }();
    return instance;
}

IUtil* util()
{
    return master()->getUtilInterface();
}

Status::Status()
    : m_wrapper(master()->getStatus())
{
}

Status::~Status()
{
    m_wrapper.dispose();
}

void rethrow(const FbException& error)
{
    IStatus* status = error.getStatus();
    char text[2048];
    util()->formatStatus(text, sizeof text, status);
    // The status is a list of (kind, value) items, a counted string taking one more
    // slot; the codes are the isc_arg_gds values.
    std::vector<long> codes;
    for (const ISC_STATUS* item = status->getErrors(); *item != isc_arg_end;) {
        if (item[0] == isc_arg_gds)
            codes.push_back(static_cast<long>(item[1]));
        item += (item[0] == isc_arg_cstring) ? 3 : 2;
    }
    const long code = codes.empty() ? 0 : codes.front();
    throw DatabaseError(QString::fromUtf8(text).trimmed(), code, std::move(codes));
}

} // namespace db::fb
