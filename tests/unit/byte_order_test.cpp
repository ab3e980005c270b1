// Numbers read from file bytes: each byte lands in its place, whatever its
// high bit (no sign spreading into the bytes above it).
#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/ByteOrder.h"

namespace {

TEST(ByteOrder, ReadsBothOrders)
{
    const struct {
        uint8_t bytes[4];
        uint16_t le16, be16;
        uint32_t le32, be32;
    } cases[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x0102, 0x04030201u, 0x01020304u},
        {{0xFF, 0xFE, 0x80, 0x81}, 0xFEFF, 0xFFFE, 0x8180FEFFu, 0xFFFE8081u},
        {{0x80, 0x00, 0x00, 0x80}, 0x0080, 0x8000, 0x80000080u, 0x80000080u},
        {{0x00, 0x00, 0x00, 0x00}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::Le16(c.bytes), c.le16) << std::hex << c.le32;
        EXPECT_EQ(ui::Be16(c.bytes), c.be16) << std::hex << c.le32;
        EXPECT_EQ(ui::Le32(c.bytes), c.le32) << std::hex << c.le32;
        EXPECT_EQ(ui::Be32(c.bytes), c.be32) << std::hex << c.le32;
    }
}

}  // namespace
