#pragma once

namespace corvane::devserver {

class DevDatabase;

// Fills a new database with the demo company: catalogues, about sixty employees, their devices and
// some hundreds of sessions over the last four weeks. The same seed always gives the same company
// (dates are relative to the moment of seeding).
class DemoSeeder
{
public:
    static constexpr const char *adminEmail = "anna.kowalska@corvane.dev";
    static constexpr const char *employeeEmail = "piotr.nowak@corvane.dev";

    // The one seeded user whose small picture link answers 404.
    static constexpr qint64 brokenPictureUserId = 4;

    static void seedCatalogues(const DevDatabase &db);
    static void seedDemo(const DevDatabase &db);

private:
    static void seedPeople(const DevDatabase &db);
    static void seedPictures(const DevDatabase &db);
    static void seedDevicesAndSessions(const DevDatabase &db);
};

} // namespace corvane::devserver
