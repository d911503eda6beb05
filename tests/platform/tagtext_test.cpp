// The text of tag bytes that do not say their character set: UTF-8, code page 936
// and Latin-1 told apart by one rule, for ID3v1 fields and frames marked Latin-1.
#include "platform/cp936.h"
#include "platform/id3v1.h"
#include "platform/tagtext.h"
#include "support/tag_bytes.h"

#include <gtest/gtest.h>

namespace {

// Each row's bytes hold the text in one character set; short code page 936 texts
// often form valid UTF-8 too, and the row's comment says what they read as then.
TEST(TagText, Id3v1FieldsAndTextMarkedLatin1AreUtf8OrCodePage936ByOneRule)
{
    const struct {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        // UTF-8 holding a character above U+07FF.
        {QByteArray("周杰伦"), "周杰伦"},
        {QByteArray("晴天 (Live)"), "晴天 (Live)"},
        // UTF-8 with a Latin letter of U+00C0 to U+024F next to an ASCII letter, after
        // it or before it (in code page 936 "Beyonc茅", "Bj枚rk").
        {QByteArray("Beyoncé"), "Beyoncé"},
        {QByteArray("Björk"), "Björk"},
        {QByteArray("Café del Mar"), "Café del Mar"},
        {QByteArray("Mötley Crüe"), "Mötley Crüe"},
        {QByteArray("école"), "école"},
        {QByteArray("Łódź"), "Łódź"},
        // ... with a pair outside GB2312 as code page 936 pairs the bytes ("К" is
        // D0 9A; in code page 936 "袣懈薪芯").
        {QByteArray("Кино"), "Кино"},
        {QByteArray("Ελληνικά"), "Ελληνικά"},
        // ... with a word of three or more letters, wholly Cyrillic or wholly Greek,
        // holding a lower-case letter (every pair in GB2312: "小懈谢邪", "危喂纬维").
        {QByteArray("Сила"), "Сила"},
        {QByteArray("Сон"), "Сон"},
        {QByteArray("Σιγά"), "Σιγά"},
        // Otherwise code page 936.
        {CP("路"), "路"},         // C2 B7, "·" in UTF-8
        {CP("茫茫"), "茫茫"},     // "ãã": Latin letters, no ASCII letter beside them
        {CP("陆"), "陆"},         // "½"
        {CP("忙"), "忙"},         // "æ"
        {CP("陆忙"), "陆忙"},     // "½æ"
        {CP("一些"), "一些"},     // "һЩ": a Cyrillic word of two letters
        {CP("谢谢"), "谢谢"},     // "лл"
        {CP("学校"), "学校"},     // "ѧУ"
        {CP("小S"), "小S"},       // "СS": no Latin letter beside the "S"
        {CP("小A"), "小A"},       // "СA"
        {CP("DJ小强"), "DJ小强"}, // "DJСǿ": "ǿ" stands by no ASCII letter
        {CP("Q太"), "Q太"},       // "Q̫": a combining mark
        {CP("路 2"), "路 2"},     // a digit or a blank is no letter
        {CP("(茫茫)"), "(茫茫)"}, // nor is a bracket
        {CP("小小小"), "小小小"}, // "ССС": capitals only
        // Words of the extended and archaic Cyrillic and Greek letters that common
        // Chinese characters form count for nothing.
        {CP("摇一摇"), "摇一摇"},     // "ҡһҡ"
        {CP("学一学"), "学一学"},     // "ѧһѧ"
        {CP("小学校"), "小学校"},     // "СѧУ"
        {CP("一页一页"), "一页一页"}, // "һҳһҳ"
        {CP("写一些"), "写一些"},     // "дһЩ"
        {CP("一些些"), "一些些"},     // "һЩЩ"
        {CP("夜夜夜"), "夜夜夜"},     // "ҹҹҹ"
        {CP("突突突"), "突突突"},     // "ͻͻͻ"
        {CP("周杰伦"), "周杰伦"}, // no UTF-8 at all
        // A Latin letter next to an ASCII letter stays ambiguous: UTF-8; so does a word
        // of the modern alphabets.
        {CP("忙A"), "æA"},
        {CP("谢谢谢"), "ллл"},
        {CP("喂喂喂"), "ιιι"},
        // Neither UTF-8 nor code page 936: Latin-1.
        {QByteArray("Beyonc\xE9"), "Beyoncé"},
        {QByteArray("Caf\xE9 del Mar"), "Café del Mar"},
        {QByteArray("Plain"), "Plain"},
        {QByteArray(), ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rt::Id3v1OrLatin1FrameText(c.bytes).toStdString(), c.text) << c.bytes.toHex().constData();
        // An ID3v1 field holding the bytes reads the same.
        QByteArray field = c.bytes;
        field.resize(30, '\0');
        EXPECT_EQ(rt::Id3v1FieldText(field).toStdString(), c.text) << "field " << c.bytes.toHex().constData();
    }
}

// Latin-1 bytes of Western words form code page 936 as readily as Chinese text does
// ("F黵 Elise"): those of their shape read as Latin-1 (0x92 as Windows-1252's
// apostrophe), everything else as before, code page 936 where it is valid.
TEST(TagText, Latin1BytesOfWesternWordsReadAsWrittenAndChineseStaysCodePage936)
{
    const auto latin1 = [](const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); };
    const struct {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        // Western words in Latin-1 (in code page 936 "F黵 Elise", "Bj鰎k", "Mot鰎head",
        // "Pok閙on", "Se駉rita", "Gr鲞e", "Cora玢o", "蒫ole", "Don抰 Speak").
        {latin1("Für Elise"), "Für Elise"},
        {latin1("Björk"), "Björk"},
        {latin1("Motörhead"), "Motörhead"},
        {latin1("Pokémon"), "Pokémon"},
        {latin1("Señorita"), "Señorita"},
        {latin1("Größe"), "Größe"},
        {latin1("Coração"), "Coração"},
        {latin1("École"), "École"},
        {"Don\x92t Speak", "Don’t Speak"},
        {"Guns N\x92 Roses", "Guns N’ Roses"},
        {latin1("Édith Piaf"), "Édith Piaf"},
        {latin1("MÖTLEY CRÜE"), "MÖTLEY CRÜE"},
        {latin1("Sigur Rós"), "Sigur Rós"},
        // A whole field of them, ending in a lone code page 936 lead byte ("\xE9") after a
        // GB2312 pair ("\xF6\xDF"): a Latin-1 letter, no character the field's end cut.
        {latin1("Größe der Nacht - Pokémon Café"), "Größe der Nacht - Pokémon Café"},
        // Chinese in code page 936, as before.
        {CP("晴天"), "晴天"},
        {CP("梁靜茹"), "梁靜茹"},
        {CP("靜夜"), "靜夜"},
        {CP("靜"), "靜"}, // EC 6F: "\xECo" holds no ASCII letter of its own
        {CP("繼"), "繼"}, // C0 5E: nor does "\xC0^"
        {CP("K歌之王"), "K歌之王"},
        {CP("Kiss我Baby"), "Kiss我Baby"}, // capitals between a lower-case letter and a capital
        {CP("a殚殚b"), "a殚殚b"},         // four bytes above 0x7F in a row
        // A Latin-1 letter where no Western word holds one: Chinese beside ASCII letters.
        {CP("Love說"), "Love說"}, // "LoveÕf": a capital after a lower-case letter
        {CP("K這"), "K這"},       // "Kß@": a letter before "@"
        {CP("T臺"), "T臺"},       // "TÅ_": before "_"
        {CP("A說"), "A說"},       // "AÕf": a capital between a letter and a lower-case one
        {CP("a體B"), "a體B"},     // "aówB": a letter before a lower-case letter and a capital
        {latin1("ØjLUG"), "豭LUG"}, // the one such Western word
        // ... but a "_" between words, as titles made of file names join them: an ASCII
        // letter or digit after it, or words joined by "_" elsewhere (in code page 936
        // "Perch開ti_amo", "Caf開del_Mar", "Cos靇celeste", "Tutto_鑏possibile",
        // "Beyonc開-_Halo"); a "_" right after the pair's own stays Chinese.
        {latin1("Perché_ti_amo"), "Perché_ti_amo"},
        {latin1("Café_del_Mar"), "Café_del_Mar"},
        {latin1("Così_celeste"), "Così_celeste"},
        {latin1("Tutto_è_possibile"), "Tutto_è_possibile"},
        {latin1("Beyoncé_-_Halo"), "Beyoncé_-_Halo"},
        {latin1("Café_2000"), "Café_2000"},
        {latin1("Perché_è_così"), "Perché_è_così"},
        {CP("T臺_Love"), "T臺_Love"},
        {CP("Amir_開筆"), "Amir_開筆"}, // "Amir_é_¹P": the next character's lead byte after it
        {CP("LOVE_開心"), "LOVE_開心"},
        {CP("T臺_"), "T臺_"},
        {CP("K這_Love"), "K這_Love"},
        // One character whose bytes are two lower-case Latin-1 letters, between an ASCII
        // letter and a lower-case one, reads as those letters.
        {CP("a殚b"), "aééb"},
        // Not of the shape: as before.
        {latin1("l·l"), "l穕"},          // "·" is no letter
        {latin1("CORAÇÃO"), "CORA敲O"},  // two letters in a row in capitals
        {latin1("Live ÀB"), "Live 繠"},  // the word holds no ASCII letter but the pair's
        {latin1("PokéMon"), "Pok镸on"},  // a capital after a lower-case Latin-1 letter
        {"Don \x92t", "Don 抰"},         // 0x92 after a blank
        {latin1("a×b"), "a譩"},          // "×"
        {latin1("a÷b"), "a鱞"},          // "÷"
        {latin1("Größée"), "Gr鲞閑"},    // three letters in a row
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rt::Id3v1OrLatin1FrameText(c.bytes).toStdString(), c.text) << c.bytes.toHex().constData();
        QByteArray field = c.bytes;
        field.resize(30, '\0');
        EXPECT_EQ(rt::Id3v1FieldText(field).toStdString(), c.text) << "field " << c.bytes.toHex().constData();
    }
}

// Where the rule reads bytes in Latin-1 (the shape of Western words, or bytes code page
// 936 cannot read), 0x80 to 0x9F are Windows-1252's punctuation; its five bytes left
// empty stay Latin-1's controls, and code page 936 pairs that lead with such a byte
// stay Chinese. A text of that punctuation is stored in Windows-1252 where only it
// holds the whole text, and reads back whole.
TEST(TagText, Windows1252PunctuationInLatin1BytesReadsAsWritten)
{
    const struct {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"Bj\xF6rk \x96 J\xF3ga", "Björk – Jóga"},
        {"\x93Heroes\x94", "“Heroes”"},
        {"Wait\x85", "Wait…"},
        {"L\x92\xE9t\xE9 indien", "L’été indien"},
        {"Don\x92t Speak", "Don’t Speak"},
        {"Caf\xE9 \x81", "Café \u0081"}, // a byte Windows-1252 leaves empty
        {CP("張學友"), "張學友"},           // 8F 88 8C 57 D3 D1
        {CP("陶喆"), "陶喆"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rt::Id3v1OrLatin1FrameText(c.bytes).toStdString(), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(rt::EngineTagText(c.bytes).toStdString(), c.text) << c.bytes.toHex().constData();
    }
    const QString typed = QStringLiteral("Björk – Jóga – Live at Wembley");
    ASSERT_EQ(typed.size(), 30);
    const QByteArray stored = rt::Id3v1FieldBytes(typed, 30);
    EXPECT_EQ(stored, QByteArray("Bj\xF6rk \x96 J\xF3ga \x96 Live at Wembley"));
    EXPECT_EQ(rt::Id3v1FieldText(stored), typed);
}

// The fields of one tag were written by one tagger in one character set. Where one is
// plainly Chinese, the others read as code page 936 where it reads them whole ("K\xFCh"
// is "K黨" beside "陳奕迅", where alone it has the shape of a Western word); without
// one, each field reads by the rule alone. A text typed into a field beside them is
// stored in the character set they read in where that holds it and the tag reads it
// back: code page 936 beside Chinese fields, Windows-1252 beside Western ones.
TEST(TagText, TheFieldsOfOneTagReadAsOneAndATypedFieldIsStoredInTheirCharacterSet)
{
    const auto latin1 = [](const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); };
    const auto field = [](const QByteArray &bytes) { return id3::Filled(bytes, 30); };
    const struct {
        const char *name;
        QByteArray title, singer;
        QString shownTitle, shownSinger;
        QString typed;     // typed into the album beside them
        QByteArray stored; // the album's bytes for it
    } cases[] = {
        {"a capital after a lower-case letter", CP("Love說"), CP("周杰倫"), "Love說", "周杰倫", "K說", CP("K說")},
        {"a Western word's shape beside a Chinese singer", CP("K黨"), CP("陳奕迅"), "K黨", "陳奕迅", "K黨", CP("K黨")},
        {"two letters and a Western word's shape", CP("OK體"), CP("梁靜茹"), "OK體", "梁靜茹", "OK體 (Live)",
         CP("OK體 (Live)")},
        {"a letter before a sign, a singer of ASCII", CP("K這"), "S.H.E", "K這", "S.H.E", "T臺", CP("T臺")},
        {"a letter before a sign alone", CP("T臺"), {}, "T臺", "", "晴天", CP("晴天")},
        {"Western words", latin1("Jóga"), latin1("Björk"), "Jóga", "Björk", "Jóga (Live)", latin1("Jóga (Live)")},
        {"Western capitals", "Dr. Feelgood", latin1("MÖTLEY CRÜE"), "Dr. Feelgood", "MÖTLEY CRÜE", "Kickstart – Live",
         "Kickstart \x96 Live"},
        {"a Western word alone", latin1("Pokémon"), "Jason Paige", "Pokémon", "Jason Paige", "Pokémon Theme",
         latin1("Pokémon Theme")},
        {"Windows-1252's apostrophe", "Don\x92t Speak", "No Doubt", "Don’t Speak", "No Doubt", "Don’t Speak (Live)",
         "Don\x92t Speak (Live)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string title = c.shownTitle.toStdString(), singer = c.shownSinger.toStdString();
        // An ID3v1 trailer's fields, the frames marked Latin-1 of one ID3v2 tag, the
        // engine's bytes of a trailer.
        const rt::TagCharset trailer = rt::TagCharsetOf({field(c.title), field(c.singer)});
        EXPECT_EQ(rt::Id3v1FieldText(field(c.title), trailer).toStdString(), title);
        EXPECT_EQ(rt::Id3v1FieldText(field(c.singer), trailer).toStdString(), singer);
        const rt::TagCharset frames = rt::TagCharsetOf({c.title, c.singer});
        EXPECT_EQ(rt::Id3v1OrLatin1FrameText(c.title, frames).toStdString(), title);
        EXPECT_EQ(rt::Id3v1OrLatin1FrameText(c.singer, frames).toStdString(), singer);
        EXPECT_EQ(rt::EngineTagText(c.title, frames).toStdString(), title);
        // The engine's text of frames marked Latin-1: their Latin-1 letters.
        const QStringList engine{QString::fromLatin1(c.title), QString::fromLatin1(c.singer)};
        const rt::TagCharset mp3 = rt::Mp3EngineTagCharset(engine);
        EXPECT_EQ(rt::Mp3EngineText(engine[0], mp3).toStdString(), title);
        EXPECT_EQ(rt::Mp3EngineText(engine[1], mp3).toStdString(), singer);
        // The typed album, and the tag read back with it.
        const QByteArray album = rt::Id3v1FieldBytes(c.typed, 30, trailer);
        EXPECT_EQ(album.toHex(' ').toStdString(), field(c.stored).toHex(' ').toStdString());
        const rt::TagCharset saved = rt::TagCharsetOf({field(c.title), field(c.singer), album});
        EXPECT_EQ(rt::Id3v1FieldText(album, saved), c.typed);
        EXPECT_EQ(rt::Id3v1FieldText(field(c.title), saved).toStdString(), title);
        EXPECT_EQ(rt::Id3v1FieldText(field(c.singer), saved).toStdString(), singer);
    }
}

// The media engine gives the text of ID3v2 frames, Vorbis comments and APE tags as
// UTF-8, and the bytes of an ID3v1 field or a RIFF INFO entry as the file holds them:
// valid UTF-8 stays as it is, other bytes read by the rule of ID3v1 fields, so that a
// web song's trailer shows at its start what the song's own tags show later.
TEST(TagText, TheEnginesTagTextIsUtf8WhereItIsValidElseReadAsAnId3v1Field)
{
    const auto latin1 = [](const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); };
    const struct {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {QByteArray("周杰伦"), "周杰伦"},
        {QByteArray("Beyoncé"), "Beyoncé"},
        {QByteArray("·"), "·"}, // C2 B7, "路" as an ID3v1 field: the engine's UTF-8 stays
        {QByteArray("Plain Singer"), "Plain Singer"},
        {QByteArray(), ""},
        {CP("周杰伦"), "周杰伦"},
        {CP("晴天"), "晴天"},
        {latin1("Café"), "Café"}, // no UTF-8, no code page 936
        {latin1("Für Elise"), "Für Elise"},
        {latin1("Björk"), "Björk"},
        {"Don\x92t Speak", "Don’t Speak"},
        {latin1("CORAÇÃO"), "CORA敲O"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::EngineTagText(c.bytes).toStdString(), c.text) << c.bytes.toHex().constData();
}

// What an ID3v1 field holds besides its text: NUL or blank filler, and a last
// character that the field's end cut.
TEST(TagText, AnId3v1FieldReadsUpToItsFillerAndDropsACharacterCutByItsEnd)
{
    // UTF-8 "A" and then 晴天 five times: 31 bytes, of which the field keeps 30, the
    // last character cut after its second byte.
    const QByteArray utf8Cut = QByteArray("A晴天晴天晴天晴天晴天").left(30);
    // Code page 936 "A" and then 小 fifteen times, cut after a lead byte.
    const QByteArray cp936Cut = CP("A小小小小小小小小小小小小小小小").left(30);
    const struct {
        const char *name;
        QByteArray field;
        const char *text;
    } cases[] = {
        {"filled with NULs", QByteArray("Plain") + QByteArray(25, '\0'), "Plain"},
        {"filled with blanks", QByteArray("Plain") + QByteArray(25, ' '), "Plain"},
        {"text after a NUL", QByteArray("Plain\0rest", 10) + QByteArray(20, ' '), "Plain"},
        {"blanks before the text stay", QByteArray("  Plain") + QByteArray(23, ' '), "  Plain"},
        {"a year", QByteArray("2008"), "2008"},
        {"UTF-8 cut in its last character", utf8Cut, "A晴天晴天晴天晴天晴"},
        // A blank after the bytes: the field's end cut nothing, and the bytes are no
        // UTF-8 (they pair up as code page 936).
        {"UTF-8 broken before a blank", QByteArray("A晴天晴天晴天晴天晴天").left(29) + ' ',
         "A鏅村ぉ鏅村ぉ鏅村ぉ鏅村ぉ鏅村"},
        {"two-byte UTF-8 cut", QByteArray("Mötley Crüe Mötley Crüe Cö").left(30), "Mötley Crüe Mötley Crüe C"},
        {"code page 936 cut in its last character", cp936Cut, "A小小小小小小小小小小小小小小"},
        {"a blank before the cut character", QByteArray("A晴天晴天晴天晴天晴 天").left(30), "A晴天晴天晴天晴天晴"},
        {"code page 936 filling its bytes", CP("小小小小小小小小小小小小小小小"), "小小小小小小小小小小小小小小小"},
        {"Latin-1 filling its bytes", QByteArray("Caf\xE9 del Mar Caf\xE9 del Mar Caf\xE9"),
         "Café del Mar Café del Mar Café"},
        // A lone lead byte at the end after ASCII alone is a Latin-1 letter, not a cut
        // code page 936 character; after a code page 936 pair it is one.
        {"a Latin-1 letter ending ASCII", QByteArray("Sigur Ros - Hoppipolla (Live)\xE9"),
         "Sigur Ros - Hoppipolla (Live)é"},
        {"code page 936 cut after ASCII", CP("晴天 Live in Taipei Arena 08 小").left(30),
         "晴天 Live in Taipei Arena 08"},
        // Latin-1 letters that pair as code page 936 outside GB2312 ("\xF3s") are no
        // code page 936 text either.
        {"a Latin-1 letter ending Latin-1", QByteArray("Sigur R\xF3s - Hoppipolla (Live)\xE9"),
         "Sigur Rós - Hoppipolla (Live)é"},
    };
    for (const auto &c : cases) {
        ASSERT_LE(c.field.size(), 30) << c.name;
        EXPECT_EQ(rt::Id3v1FieldText(c.field).toStdString(), c.text) << c.name;
    }
}

// A typed text is stored in code page 936 where that reads back as typed, else in
// UTF-8 where that does, else in Latin-1 where that does, else in code page 936; each
// row says what the player then reads.
TEST(TagText, ATypedTextIsStoredSoThatTheFieldReadsItBack)
{
    const auto filled = [](const QByteArray &bytes, int size) { return bytes + QByteArray(size - bytes.size(), ' '); };
    const QString sixteen = QString(16, QChar(0x4E2D)); // 中, two bytes each in code page 936
    const QString odd = QStringLiteral("a") + QString(15, QChar(0x6587)); // 文: 31 bytes
    const struct {
        const char *name;
        QString typed;
        int size;
        QByteArray stored;
        QString readBack;
    } cases[] = {
        // Code page 936 holds the text and reads back as it.
        {"Chinese", "晴天", 30, filled(CP("晴天"), 30), "晴天"},
        {"Chinese that also forms UTF-8", "小S", 30, filled(CP("小S"), 30), "小S"},
        {"a Latin letter of the code page", "Café", 30, filled(CP("Café"), 30), "Café"},
        {"plain ASCII", "Plain", 30, filled("Plain", 30), "Plain"},
        {"blanks kept", "  月亮 ", 30, filled(CP("  月亮 "), 30), "  月亮"},
        {"empty", "", 30, QByteArray(30, ' '), ""},
        {"a year", "2008", 4, "2008", "2008"},
        {"Chinese in the year", "晴天", 4, CP("晴天"), "晴天"},
        // Code page 936 cannot hold it: UTF-8.
        {"a letter outside the code page", "Björk", 30, filled("Björk", 30), "Björk"},
        {"Greek with an accent", "Ελληνικά", 30, filled("Ελληνικά", 30), "Ελληνικά"},
        // Code page 936 reads back as another text ("æA"): UTF-8.
        {"code page 936 bytes that read as UTF-8", "忙A", 30, filled("忙A", 30), "忙A"},
        {"the same in the year, where UTF-8 just fits", "忙A", 4, "忙A", "忙A"},
        // Too long: code page 936 cut as it always was, also inside a character, where
        // it keeps its whole characters; UTF-8 cut after its last whole character.
        {"too long in both", sixteen, 30, rt::ToCP936(sixteen.left(15)), sixteen.left(15)},
        {"code page 936 cut inside a character", odd, 30, rt::ToCP936(odd).left(30), odd.left(15)},
        {"UTF-8 cut after a whole character", "Ελληνικά Ελληνικά", 30, filled("Ελληνικά Ελληνι", 30),
         "Ελληνικά Ελληνι"},
        {"UTF-8 cut where code page 936 reads back wrong", "忙A忙A忙A忙A忙A忙A忙A忙A", 30,
         filled("忙A忙A忙A忙A忙A忙A忙A", 30), "忙A忙A忙A忙A忙A忙A忙A"},
        {"UTF-8 cut in the year", "Björk", 4, "Bjö", "Bjö"},
        // Neither reads back, Latin-1 does ("ö" is C3 B6 in UTF-8, "枚" as code page
        // 936; "½" is C2 BD, "陆"): Latin-1, cut at the size.
        {"a Latin-1 letter alone", "ö", 30, filled("\xF6", 30), "ö"},
        {"a Latin-1 sign alone", "½", 30, filled("\xBD", 30), "½"},
        {"Latin-1 cut at the size", "½ Live at the Royal Albert Hall 1970", 30, "\xBD Live at the Royal Albert Hal",
         "½ Live at the Royal Albert Hal"},
        // Only Latin-1 holds the whole text in the field (code page 936 takes two bytes
        // for "é", UTF-8 too): Latin-1, whole.
        {"Latin-1 whole, a letter at the end", "Sigur Ros - Hoppipolla (Live)é", 30,
         "Sigur Ros - Hoppipolla (Live)\xE9", "Sigur Ros - Hoppipolla (Live)é"},
        {"Latin-1 whole, three letters", "Café del Mar Café del Mar Café", 30,
         "Caf\xE9 del Mar Caf\xE9 del Mar Caf\xE9", "Café del Mar Café del Mar Café"},
        {"Latin-1 whole, a letter inside", "Beyoncé - Crazy in Love (Live)", 30, "Beyonc\xE9 - Crazy in Love (Live)",
         "Beyoncé - Crazy in Love (Live)"},
        {"Latin-1 whole in the year", "Café", 4, "Caf\xE9", "Café"},
        // ... "’" written as Windows-1252's 0x92 (UTF-8 takes 31 bytes).
        {"Latin-1 whole, an apostrophe", "Björk’s Greatest Hits - Live", 30,
         filled("Bj\xF6rk\x92s Greatest Hits - Live", 30), "Björk’s Greatest Hits - Live"},
        // Code page 936 holds it whole too: code page 936, as before.
        {"code page 936 whole at the size", "Beyoncé - Crazy in Love (Liv)", 30, CP("Beyoncé - Crazy in Love (Liv)"),
         "Beyoncé - Crazy in Love (Liv)"},
        // None reads back: code page 936, which writes "?" for a character it cannot
        // hold ("ǿ" is C7 BF in UTF-8, "强"; "\xBD\xBD" is code page 936 "浇").
        {"none, beyond Latin-1", "ǿ", 30, filled("?", 30), "?"},
        {"none, Latin-1 read as code page 936", "½½", 30, filled("??", 30), "??"},
    };
    for (const auto &c : cases) {
        const QByteArray stored = rt::Id3v1FieldBytes(c.typed, c.size);
        EXPECT_EQ(stored.toHex(' ').toStdString(), c.stored.toHex(' ').toStdString()) << c.name;
        EXPECT_EQ(rt::Id3v1FieldText(stored).toStdString(), c.readBack.toStdString()) << c.name;
    }
}

// The media engine gives the text of an MP3's ID3v2 frame marked Latin-1 as the
// Latin-1 letters of its bytes, and a Unicode frame's text as it is; the Latin-1
// letters are read by the rule where their bytes are UTF-8 by it, GB2312 pairs (but
// for two letters inside a Western word) or code page 936 pairs holding a byte that
// Latin-1 text never holds, and the engine's text stays otherwise.
TEST(TagText, AnMp3sEngineTextOfLatin1LettersIsReadByTheRule)
{
    // The engine's text of a frame marked Latin-1 holding these bytes.
    const auto marked = [](const QByteArray &bytes) { return QString::fromLatin1(bytes); };
    const struct {
        const char *name;
        QString engineText;
        QString text;
    } cases[] = {
        // GB2312 pairs: code page 936.
        {"Chinese", "ÖÜ½ÜÂ×", "周杰伦"},
        {"Chinese of two characters", "ÇçÌì", "晴天"},
        {"ASCII between the pairs", "ÇçÌì (Live)", "晴天 (Live)"},
        {"valid UTF-8 that the rule reads as code page 936", "Ã¦", "忙"},
        {"the same with a sign", "Â½", "陆"},
        {"a pair before an ASCII letter", marked(CP("小S")), "小S"},
        {"ASCII letters before the pairs", marked(CP("DJ小强")), "DJ小强"},
        // A pair at a word's end is Chinese joined to a letter as often as a Western
        // word's end ("gemäß"): code page 936.
        {"a pair after an ASCII letter", marked(CP("T恤")), "T恤"},
        {"more pairs between ASCII letters", marked(CP("A晴天B")), "A晴天B"},
        {"a Western word's end", "gemäß", "gem溥"},
        // One character between ASCII letters: code page 936 ...
        {"a sign among its bytes", marked(CP("T台K歌")), "T台K歌"},
        {"the same after a singer", marked(CP("周杰伦 - T台K歌")), "周杰伦 - T台K歌"},
        {"a sign between capitals", marked(CP("I爱U")), "I爱U"},
        {"a sign before a lower-case letter", marked(CP("Oh耶Yeah")), "Oh耶Yeah"},
        {"capitals before a capital after a lower-case letter", marked(CP("Kiss我Baby")), "Kiss我Baby"},
        {"two Chinese characters elsewhere", marked(CP("周杰伦 - Kiss我Baby")), "周杰伦 - Kiss我Baby"},
        {"lower-case letters before a capital", marked(CP("a殚B")), "a殚B"},
        {"capitals before a lower-case letter", marked(CP("A敲b")), "A敲b"},
        {"capitals between lower-case letters", marked(CP("a敲b")), "a敲b"},
        {"lower-case letters between capitals", marked(CP("A殚B")), "A殚B"},
        {"a division sign among lower-case letters", marked(CP("a鏖b")), "a鏖b"},
        {"a multiplication sign among capitals", marked(CP("A桌B")), "A桌B"},
        {"no letter before", marked(CP("Q 殚b")), "Q 殚b"},
        {"such capitals after two Chinese characters", marked(CP("周杰伦 - A览B")), "周杰伦 - A览B"},
        {"two letters inside a word after Chinese pairs", marked(CP("晴天")) + "Coração", "晴天Cora玢o"},
        // ... but two letters inside a Western word (a Unicode frame's text), of the
        // case of the letters around them: as it is.
        {"Portuguese", "Coração", "Coração"},
        {"Portuguese in capitals", "CORAÇÃO", "CORAÇÃO"},
        {"Portuguese, more letters after", "Canções", "Canções"},
        {"German, two letters inside", "Größe", "Größe"},
        {"German in capitals, with the sharp s", "GRÖßE", "GRÖßE"},
        {"a character whose bytes are such capitals", marked(CP("A览B")), "AÀÀB"},
        {"the same, sharp s among capitals", marked(CP("A哌B")), "AßßB"},
        {"a character whose bytes are such lower-case letters", marked(CP("a殚b")), "aééb"},
        // Code page 936 pairs beyond GB2312, holding a byte of 0x80 to 0x9F: code page 936.
        {"traditional characters", marked(CP("張學友")), "張學友"},
        {"a pair beyond GB2312 after a GB2312 one", marked(CP("陶喆")), "陶喆"},
        {"an ASCII letter as a pair's second byte", marked(CP("吻別")), "吻別"},
        {"Windows-1252 punctuation outside Western words", marked("Don \x92t"), "Don 抰"},
        // ... but not a lead byte alone at the end, nor a byte that leads no pair, nor
        // pairs beyond GB2312 without such a byte, nor pairs that code page 936 cannot
        // read: the engine's text stays, its bytes of 0x80 to 0x9F read as Windows-1252,
        // as the own reading reads them (five stay controls: 81, 8D, 8F, 90, 9D).
        {"a lead byte alone at the end", marked(CP("張學友").left(5)), "\u008F\u02C6\u0152W\u00D3"},
        {"0x80, no lead byte", "ÖÜ\u0080", "ÖÜ€"},
        {"0xFF, no lead byte", "ÖÜÿ", "ÖÜÿ"},
        {"a pair that code page 936 cannot read", marked("\x81\x7F\x8F\x88"), "\u0081\u007F\u008F\u02C6"},
        {"Windows-1252's dash", marked("Bj\xF6rk \x96 J\xF3ga"), "Björk – Jóga"},
        {"Windows-1252's quotes", marked("\x93Heroes\x94"), "“Heroes”"},
        {"Windows-1252's ellipsis", marked("Wait\x85"), "Wait…"},
        // Windows-1252's apostrophe in Western words, as the own reading reads it.
        {"Windows-1252's apostrophe", marked("Don\x92t Speak"), "Don’t Speak"},
        {"the same after a Latin-1 letter's word", marked("Bj\xF6rk\x92s"), "Björk’s"},
        // A Latin-1 letter where no Western word holds one, which the own reading takes
        // as no Western word: code page 936 where it reads the bytes whole ...
        {"a letter before a sign", marked(CP("K這")), "K這"},
        {"a letter before an underscore", marked(CP("T臺")), "T臺"},
        {"a capital after a lower-case letter", marked(CP("Love說")), "Love說"},
        {"a letter before a lower-case letter and a capital", marked(CP("a體B")), "a體B"},
        {"a letter before an underscore that ends the text", marked(CP("T臺_")), "T臺_"},
        {"the same, words joined by an underscore after it", marked(CP("T臺_Love")), "T臺_Love"},
        {"a letter before a sign, words joined by an underscore", marked(CP("K這_Love")), "K這_Love"},
        // ... but not before a "_" that stands between words, as titles made of file
        // names join them ...
        {"words joined by underscores", "Perché_ti_amo", "Perché_ti_amo"},
        {"the same, a capital after", "Café_del_Mar", "Café_del_Mar"},
        {"the same, two words", "Così_celeste", "Così_celeste"},
        {"a letter between underscores", "Tutto_è_possibile", "Tutto_è_possibile"},
        {"a dash joined by underscores", "Beyoncé_-_Halo", "Beyoncé_-_Halo"},
        {"a digit after the underscore", "Café_2000", "Café_2000"},
        {"a letter starting a word after the underscore", "Perché_è_così", "Perché_è_così"},
        // ... while a pair's own "_" before the next character's lead byte stays Chinese.
        {"a pair's underscore before a lead byte", marked(CP("Amir_開筆")), "Amir_開筆"},
        {"the same, capitals", marked(CP("LOVE_開心")), "LOVE_開心"},
        // ... and Western words stay as they are.
        {"German with a letter first", "Für Elise", "Für Elise"},
        {"capitals between capitals", "MÖTLEY CRÜE", "MÖTLEY CRÜE"},
        {"a capital first", "Édith Piaf", "Édith Piaf"},
        {"a capital before lower-case letters", "Ångström", "Ångström"},
        // UTF-8 by the rule.
        {"UTF-8", "CafÃ© del Mar", "Café del Mar"},
        {"UTF-8 of two letters inside a word", marked("Cora\xC3\xA7\xC3\xA3o"), "Coração"},
        {"UTF-8 of Chinese", QString::fromLatin1(QByteArray("周杰伦")), "周杰伦"},
        // Neither: the engine's text stays.
        {"no GB2312 pair", "Björk", "Björk"},
        {"a lone byte at the end", "Café", "Café"},
        {"a pair beyond GB2312 without a control byte", "Sigur Rós", "Sigur Rós"},
        {"Latin-1 at the end", "Beyoncé", "Beyoncé"},
        {"a pair and a lone byte", "ÖÜ½", "ÖÜ½"},
        // Pairs of the rows GB2312 leaves empty, or that code page 936 cannot read.
        {"German", "süß", "süß"},
        {"German with a letter after", "Grüße", "Grüße"},
        {"Scandinavian", "Møøse", "Møøse"},
        // Not the Latin-1 letters of bytes: as it is.
        {"ASCII", "Plain", "Plain"},
        {"Chinese already", "周杰伦", "周杰伦"},
        {"a character above U+00FF", "Ö€Ü", "Ö€Ü"},
        {"empty", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::Mp3EngineText(c.engineText).toStdString(), c.text.toStdString()) << c.name;
}

} // namespace
