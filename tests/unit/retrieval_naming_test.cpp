// Naming the temporary picture file from the address, and the registry that
// picks a decoder by the file name's extension.
#include <gtest/gtest.h>

#include "main/retrieval/DropName.h"
#include "main/retrieval/PictureName.h"
#include "main/retrieval/PictureRegistry.h"
#include "main/retrieval/Retrieval.h"
#include "toolkit/Error.h"

namespace velorin {
namespace {

// The four calls form a chain: the address is cut at its query, its last three characters become
// the extension, that extension is checked, and then it is put after "imagetemp.". No dot is
// looked for, so "p.jpeg" gives "peg" and "a.b" stays whole as "imagetemp.a.b".
TEST(PictureName, AddressToExtensionAndFile)
{
    const struct {
        std::string address, cut, extension;
        // False when the three characters hold a slash, a backslash or a colon, since the name
        // built from them would then point outside the folder.
        bool plainFile;
    } cases[] = {
        {"http://x/photo_b.jpg?zz=1", "http://x/photo_b.jpg", "jpg", true},
        {"http://x/p.png", "http://x/p.png", "png", true},
        {"http://x/P.JPG", "http://x/P.JPG", "JPG", true},
        {"http://x/p.jpeg", "http://x/p.jpeg", "peg", true},
        {"http://x/a?b?c", "http://x/a", "x/a", false},
        {"?only=query", "", "", true},
        {"", "", "", true},
        {"a", "a", "a", true},
        {"ab", "ab", "ab", true},
        {"abc", "abc", "abc", true},
        {"http://x/ab", "http://x/ab", "/ab", false},
        {"http://x\\ab", "http://x\\ab", "\\ab", false},
        {"http://x:ab", "http://x:ab", ":ab", false},
        {"http://x/a.b", "http://x/a.b", "a.b", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutAtQuery(c.address), c.cut) << c.address;
        // The cut has to come first: "photo_b.jpg?zz=1" taken uncut would end in "z=1" instead of
        // "jpg".
        const std::string extension = ExtensionFromAddress(CutAtQuery(c.address));
        EXPECT_EQ(extension, c.extension) << c.address;
        EXPECT_EQ(ExtensionNamesPlainFile(extension), c.plainFile) << c.address;
        // The name is built even from a refused extension, "x/a" giving "imagetemp.x/a", so a
        // caller must ask ExtensionNamesPlainFile before using it as a path.
        EXPECT_EQ(TempPictureName(extension), "imagetemp." + c.extension);
    }
}

// Unlike the naming above, the lookup reads what follows the last dot, whatever its length and
// case: "x.hips" matches with four letters and "imagetemp.a.png" is a PNG.
TEST(PictureRegistry, EveryExtensionWithItsDescriptionAnyCase)
{
    const struct {
        const char* name;
        PictureDecoder decoder;
        const char* description;
    } cases[] = {
        {"C:\\v\\imagetemp.jpg", PictureDecoder::Jpeg, "JPEG Image File"},
        {"imagetemp.JPG", PictureDecoder::Jpeg, "JPEG Image File"},
        {"x.JpEg", PictureDecoder::Jpeg, "JPEG Image File"},
        {"x.png", PictureDecoder::Png, "Portable Network Graphics"},
        {"x.mng", PictureDecoder::Mng, "Multiple-image Network Graphics"},
        {"x.GIF", PictureDecoder::Gif, "GIF Image"},
        {"x.bmp", PictureDecoder::Bmp, "Windows bitmap"},
        {"x.PCX", PictureDecoder::Pcx, "Zsoft Paintbrush"},
        {"x.hip", PictureDecoder::Hips, "HIPS image"},
        {"x.hips", PictureDecoder::Hips, "HIPS image"},
        {"x.cur", PictureDecoder::Cursor, "Windows cursors"},
        {"x.ico", PictureDecoder::Icon, "Icons"},
        {"x.wmf", PictureDecoder::Metafile, "Metafiles"},
        {"x.emf", PictureDecoder::EnhancedMetafile, "Enhanced Metafiles"},
        {"imagetemp.a.png", PictureDecoder::Png, "Portable Network Graphics"},
    };
    for (const auto& c : cases) {
        const PictureFormat& format = FindPictureFormat(c.name);
        EXPECT_EQ(format.decoder, c.decoder) << c.name;
        EXPECT_STREQ(format.description, c.description) << c.name;
    }
    // The size is pinned, so a format added or removed must change this count too.
    EXPECT_EQ(PictureFormats().size(), 13u);
}

TEST(PictureRegistry, UnknownExtensionNamedAsTheFileSpellsIt)
{
    // A dot in a folder's name does not count: "C:\\dir.png\\noext" has an empty extension,
    // reported like that of "imagetemp.". Nor is a beginning enough, as "jp" does not match "jpg".
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"C:\\v\\imagetemp.peg", "Unknown picture file extension (.peg)"},
        {"imagetemp.PeG", "Unknown picture file extension (.PeG)"},
        {"imagetemp.tif", "Unknown picture file extension (.tif)"},
        {"imagetemp.a.b", "Unknown picture file extension (.b)"},
        {"imagetemp.", "Unknown picture file extension (.)"},
        {"C:\\dir.png\\noext", "Unknown picture file extension (.)"},
        {"imagetemp.jp", "Unknown picture file extension (.jp)"},
    };
    for (const auto& c : cases) {
        try {
            FindPictureFormat(c.name);
            // Without this line a name that raises nothing would pass unnoticed, because the check
            // of the message runs only in the catch.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ui::Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(DropName, LastFourCharactersOrTheWholePath)
{
    // The tail is counted, not searched for a dot, and keeps its case.
    EXPECT_EQ(DropNameTail(L"C:\\pics\\PICTURE.Gif"), L".Gif");
    EXPECT_EQ(DropNameTail(L".gif"), L".gif");
    EXPECT_EQ(DropNameTail(L"gif"), L"gif");
    EXPECT_EQ(DropNameTail(L"C:\\page.htm"), L".htm");
    // Characters, not bytes: the window counts them in UTF-16.
    EXPECT_EQ(DropNameTail(std::wstring(L"C:\\写真\\Фото.GIF")), L".GIF");
    // Exactly four characters, so the whole name comes back; counted as UTF-8 bytes it would be
    // ten and be cut inside a character.
    EXPECT_EQ(DropNameTail(std::wstring(L"写真.✓")), L"写真.✓");
    EXPECT_EQ(std::string(kGifRefusedMessage),
              "Désolé, mais le format d'image GIF n'est pas supporté par ce programme");
}

}  // namespace
}  // namespace velorin
