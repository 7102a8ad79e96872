// The device owner's name: the control panel's owner record when there is
// one (a binary value beginning with the name), cut to the caller's length.
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/text.h"
#include "storage/seam_shell.h"
#include "tests/support/temp_root.h"

namespace {

class OwnerNameTest : public TempRootTest {
 protected:
  void PutOwnerRecord(std::u16string_view name, RegistryType type, size_t bytes = 640) {
    RegistryKey k = RegistryNoKey;
    ASSERT_EQ(RegistryCreateKey(RegistryCurrentUser, u"ControlPanel\\Owner", u"", &k), RegistryOk);
    std::vector<uint8_t> record(bytes, 0);
    for (size_t i = 0; i < name.size() && 2 * i + 1 < bytes; ++i) {
      record[2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
      record[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
    ASSERT_EQ(RegistrySetValue(k, u"Owner", type, record.data(), static_cast<uint32_t>(record.size())), RegistryOk);
    RegistryCloseKey(k);
  }
  static std::u16string Owner(int maxChars) {
    char16_t buf[64] = {};
    const int n = GetDeviceOwnerName(buf, maxChars);
    EXPECT_EQ(static_cast<size_t>(n), TextView(buf).size());
    return std::u16string(TextView(buf));
  }
};

}  // namespace

TEST_F(OwnerNameTest, TheOwnerRecordGivesTheNameCutToTheLength) {
  PutOwnerRecord(u"Mary Smith", RegistryTypeBinary);
  EXPECT_EQ(Owner(30), u"Mary Smith");
  EXPECT_EQ(Owner(4), u"Mary");
  EXPECT_EQ(Owner(0), u"");
}

TEST_F(OwnerNameTest, ARecordOfAnotherTypeOrAnEmptyNameIsNotUsed) {
  PutOwnerRecord(u"Mary", RegistryTypeString);
  EXPECT_NE(Owner(30), u"Mary");
  PutOwnerRecord(u"", RegistryTypeBinary);
  const std::u16string fallback = Owner(30);  // the system's user name, or none
  EXPECT_NE(fallback, u"Mary");
  // A record longer than the owner record is refused, not overrun.
  PutOwnerRecord(u"Ann", RegistryTypeBinary, 2000);
  EXPECT_EQ(Owner(30), fallback);
}
