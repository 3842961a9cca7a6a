#pragma once
// What the collection tests share: the record tests' core with the game-information
// store, a scratch folder, and builders for index-file bytes.

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/collection/game_index_record.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

class CollectionTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        EnsureGameInfoStore();
    }

    ShippedTexts texts;
    TempFolder folder;
};

namespace collection_test {

// A record with the given fields set.
inline GameIndexRecord Record(std::initializer_list<std::pair<GameIndexRecord::Field, uint64_t>> fields) {
    GameIndexRecord record;
    for (const auto& [field, value] : fields) record.Set(field, value);
    return record;
}

// The bytes of an index file: the text part as given, then the records.
inline std::string IndexBytes(const std::string& text, const std::vector<GameIndexRecord>& records) {
    std::string bytes = text;
    for (const GameIndexRecord& record : records)
        for (uint64_t word : record.words)
            for (int i = 0; i < 8; ++i) bytes.push_back(char((word >> (8 * i)) & 0xFF));
    return bytes;
}

}  // namespace collection_test
