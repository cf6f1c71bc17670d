// Writes a generated diary to a .dry file: make_diary <path> [days]. For the start-up benchmark.
#include "DiaryGenerator.h"
#include "text/Utf.h"
#include "storage/DiaryFileStorage.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_diary <path> [days]\n");
        return 2;
    }
    veldrin::RegisterSqliteConnector();
    veldrin::DiaryModel model(std::make_unique<veldrin::DiaryFileStorage>());
    model.Reset(false, true);
    veldrin::test::DiaryShape shape;
    if (argc > 2) shape.days = std::atoi(argv[2]);
    veldrin::test::GenerateDiary(model, shape);
    return model.SaveAs(veldrin::Utf8ToUtf16(argv[1]), false) == veldrin::DiaryModel::kSaved ? 0 : 1;
}
