// Decoding cost of a paged call result next to the bare JSON parse of the same bytes. Prints one
// line per size and ends with "decode ratio_1000=R" (full decode time / bare parse time for the
// 1,000-item page). Build it in Release for numbers that mean anything.
#include "protocol/envelope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane::protocol;

namespace {

// Timestamps step by 61 seconds from a fixed start, so the encoded page does not depend on the
// current time. With at(i) and at(i + 7), each user's update falls 427 seconds after the creation.
QDateTime at(qint64 i)
{
    return QDateTime::fromMSecsSinceEpoch(1'709'622'489'010LL + i * 61'000, Qt::UTC);
}

EmployeeStatusesPaginationModel page(int items)
{
    EmployeeStatusesPaginationModel model;
    // The LL suffix makes the product 64-bit. For 20 items the third value is 1,000.
    model.paginationData = PaginationData{1, 50, 50LL * items, items};
    const Location location{9, Country{1, QStringLiteral("Poland"), QStringLiteral("PL")},
                            City{4, QStringLiteral("Gdańsk"), 1}};
    for (int i = 0; i < items; ++i) {
        User user;
        user.id = i + 1;
        user.hrmId = 100000 + i;
        user.email = QStringLiteral("employee%1@corvane.example").arg(i);
        user.firstNameRu = QStringLiteral("Иван");
        user.firstNameEn = QStringLiteral("Ivan");
        user.lastNameRu = QStringLiteral("Петров%1").arg(i);
        user.lastNameEn = QStringLiteral("Petrov%1").arg(i);
        user.professionalLevel = ProfessionalLevel{2, QStringLiteral("Senior"), QStringLiteral("senior")};
        user.jobPosition = JobPosition{3, QStringLiteral("Engineer"), QStringLiteral("engineer")};
        user.workFormat = WorkFormat{1, QStringLiteral("Remote"), QStringLiteral("remote")};
        user.office = Office{5, QStringLiteral("PL"), QStringLiteral("Gdańsk, Długa 1")};
        user.department = OrgUnit{10, 1, QStringLiteral("Engineering")};
        user.unit = OrgUnit{11, 3, QStringLiteral("Platform")};
        // Empty optionals sit beside filled ones, here and in the second session below, so the
        // decoder goes through both cases for each user.
        user.division = std::nullopt;
        user.linkProfilePicture = QStringLiteral("https://cdn.corvane.example/p/%1.png").arg(i);
        user.linkProfilePictureMini = std::nullopt;
        user.createdAt = at(i);
        user.updatedAt = at(i + 7);
        UserSecurityStatus security;
        security.status = i % 3 == 0 ? SecurityStatus::insecure : SecurityStatus::secure;
        security.openSessionsSecurityStatuses = {
            SessionSecurityStatus{true, SecurityStatus::secure, QStringLiteral("10.0.%1.1").arg(i % 250), location},
            SessionSecurityStatus{true, SecurityStatus::insecure, std::nullopt, std::nullopt}};
        model.items.push_back(EmployeeStatus{user, security});
    }
    return model;
}

// Median time of one run, in microseconds, over enough runs to fill about half a second.
template<class F> double medianMicros(F &&run)
{
    std::vector<double> samples;
    QElapsedTimer total;
    total.start();
    // Five samples are taken however slow the run is; after that, either 500 ms or 10,000 samples
    // ends the loop. A 200 ms run stops after 5 samples, about a second in, while a 10 us run
    // stops at 10,000 samples after roughly 100 ms.
    while (samples.size() < 5 || (total.elapsed() < 500 && samples.size() < 10000)) {
        QElapsedTimer one;
        one.start();
        run();
        samples.push_back(one.nsecsElapsed() / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double ratio1000 = 0;
    for (const int items : {20, 1000}) {
        // Encoded once, outside the timed code, so both measurements read the same bytes and
        // neither includes building the page.
        const QByteArray body = toJson(page(items));
        // Both lambdas add to this and the total reaches the printed line, so the compiler cannot
        // drop the decoding as unused work.
        qsizetype sink = 0;
        const double bare = medianMicros([&] { sink += QJsonDocument::fromJson(body).object().size(); });
        // Includes its own parseJson call, so the ratio compares parsing plus building the models
        // with parsing alone. If the bare parse takes 2000 us and this takes 5000 us, the ratio is
        // 2.50.
        const double full = medianMicros(
            [&] { sink += RootProtocol::deserialize<EmployeeStatusesPaginationModel>(parseJson(body)).items.size(); });
        const double ratio = full / bare;
        std::printf("decode items=%d bytes=%lld bare_us=%.1f full_us=%.1f ratio=%.2f (%lld)\n", items,
                    static_cast<long long>(body.size()), bare, full, ratio, static_cast<long long>(sink % 7));
        // Only this size feeds the closing line. Without 1000 in the list above, ratio1000 would
        // stay 0 and print as 0.00.
        if (items == 1000)
            ratio1000 = ratio;
    }
    std::printf("decode ratio_1000=%.2f\n", ratio1000);
    return 0;
}
