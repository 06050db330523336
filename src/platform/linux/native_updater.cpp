/*
 * Reports that no native updater exists: the result is null, with the reason if asked.
 */
#include "platform/native_updater.h"

namespace corvane::platform {

std::unique_ptr<NativeUpdater> loadNativeUpdater(QString *whyNot)
{
    if (whyNot)
        *whyNot = QStringLiteral("no native updater on this platform; the built-in appcast reader is used");
    return nullptr;
}

} // namespace corvane::platform
