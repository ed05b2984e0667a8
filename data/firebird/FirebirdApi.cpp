#include "FirebirdApi.h"

#include "DatabaseError.h"
#include "EmbeddedEnvironment.h"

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
    const ISC_STATUS* vector = status->getErrors();
    const long code = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    throw DatabaseError(QString::fromUtf8(text).trimmed(), code);
}

} // namespace db::fb
