// scale-mkdb FILE...: creates each FILE as an empty database with the one table of the
// system ("FieldsTable", 41 text columns s00 to s40). An existing file is never touched.
#include <cstdio>

#include "platform/database.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scale-mkdb FILE...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            platform::Database::CreateFieldsTable(argv[i]);
        } catch (const platform::DatabaseException& e) {
            std::fprintf(stderr, "scale-mkdb: %s\n", e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
