// The body of a failed call: whatever it holds, the answer is one of the three error kinds.
#include "core/errors/server_call_exception.h"
#include "protocol/entities/authorization.h"
#include "protocol/entities/root.h"
#include "protocol/error_body.h"

#include <cstdint>
#include <cstdlib>

using namespace corvane;
using namespace corvane::protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        std::rethrow_exception(errorFromCallBody(body, 500));
    } catch (const ServerException &e) {
        (void)e.what();
    } catch (const AuthException &e) {
        (void)e.what();
    } catch (const ServerCallException &e) {
        if (e.statusCode() != 500)
            std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
