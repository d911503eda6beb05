// The text of tag bytes that do not say their character set: an ID3v1 field, or the
// text of an ID3v2 frame marked Latin-1. Chinese songs are commonly tagged in code
// page 936 there, other taggers write UTF-8 or Latin-1 bytes, and short code page 936
// texts often form valid UTF-8 too ("路" is C2 B7, "·" in UTF-8; "小S" is D0 A1 53,
// "СS" in UTF-8), so every such text is read by the one rule below, wherever it
// comes from.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace rt {

// What the fields of one tag say of the character set of its fields of bytes that do
// not say theirs (an ID3v1 trailer's fields; the frames marked Latin-1 of one ID3v2 tag;
// the media engine's such fields of one song): one tagger wrote them in one character
// set, and a field that shows it tells it for the others ("K\xFCh" beside "周杰倫" is
// "K黨", where alone it has the shape of a Western word).
enum class TagCharset {
    Unsaid,  // no field says: each reads by the rule alone
    Chinese, // a field is plainly Chinese: the rule reads it as no UTF-8, it holds no
             // ASCII letter of its own (none that is a code page 936 pair's second byte),
             // and code page 936 reads it whole as two or more Chinese characters
             // ("周杰倫", "梁靜茹", "陳奕迅")
    Western, // none is, and the rule reads one in Latin-1 (the shape of Western words, or
             // bytes code page 936 cannot read: "Bj\xF6rk", "Caf\xE9")
};

// The character set the fields' bytes say (each field up to its first NUL, without
// blanks at the end).
TagCharset TagCharsetOf(const QByteArrayList &fields);

// The same of an MP3's texts from the media engine (its title, artist and album),
// which holds a frame marked Latin-1 as the Latin-1 letters of its bytes
// (Mp3EngineText): the bytes of those of characters up to U+00FF.
TagCharset Mp3EngineTagCharset(const QStringList &engineTexts);

// Text of an ID3v1 field or of an ID3v2 frame marked Latin-1, from its bytes:
// - valid UTF-8 holding a character above U+07FF (a Chinese one, which code page 936
//   text seldom forms): UTF-8;
// - valid UTF-8 of characters below U+0800: UTF-8 when
//   (a) a Latin letter of U+00C0 to U+024F (not "×" or "÷") stands right before or
//       after an ASCII letter ("Beyoncé", "Björk", "Mötley Crüe"),
//   (b) the bytes, paired as code page 936 pairs them (a lead byte 0x81 to 0xFE takes
//       the next byte), hold a pair outside GB2312, whose pairs have both bytes in
//       0xA1 to 0xFE ("Кино": "К" is D0 9A), or
//   (c) a word (a run of letters) of three or more letters is wholly of the modern
//       Cyrillic alphabet (U+0400 to U+045F) or wholly of the modern Greek one
//       (U+0386 to U+03CE) and holds a lower-case letter ("Сила", "Σιγά"; the
//       extended and archaic letters beyond them are what common Chinese characters
//       form: "摇一摇" is "ҡһҡ" in UTF-8);
//   else code page 936, so that "路", "茫茫", "忙", "一些", "小S", "DJ小强" and
//   "摇一摇" stay Chinese;
// - in a Chinese tag (TagCharset::Chinese): code page 936 where it reads them whole
//   ("K\xFCh" is "K黨", "OK\xF3w" "OK體" beside "陳奕迅");
// - bytes of the shape of Western words in Latin-1: Windows-1252, the Latin-1 of Western
//   taggers ("F\xFCr Elise", "Bj\xF6rk", "Gr\xF6\xDFe", "Don\x92t Speak" is "Don’t
//   Speak"), though code page 936 pairs them as readily ("F黵 Elise", "Bj鰎k"). Their
//   shape, all of:
//   (a) no byte of 0x80 to 0x9F, but for 0x92 right after an ASCII letter and before an
//       ASCII letter, a blank or the end;
//   (b) every other byte above 0x7F is a Latin-1 letter, 0xC0 to 0xFF but for "×" and
//       "÷" (0xD7, 0xF7), standing alone, or two lower-case ones (0xDF to 0xFF) in a
//       row right after an ASCII letter and before a lower-case one ("Gr\xF6\xDFe",
//       "Cora\xE7\xE3o"; not in capitals, "CORA\xC7\xC3O", nor four bytes or more in a
//       row: Chinese characters between letters form those as readily);
//   (c) a Latin-1 letter that code page 936 pairs with the ASCII byte after it (a
//       letter or one of "@[\\]^_`{|}~": F6 72 in "Bj\xF6rk") stands in a word (a run
//       of ASCII and Latin-1 letters) holding an ASCII letter that is no second byte of
//       a pair ("\xC0B" and "\xC0^" alone are one Chinese character each), and after a
//       lower-case Latin-1 letter an ASCII letter is lower-case too ("a\xE9B" is Chinese
//       between letters); a "_" between words (as in (d)) is no such byte
//       ("Tutto_\xE8_possibile");
//   (d) no Latin-1 letter stands where no Western word holds one and a Chinese
//       character beside ASCII letters does: before one of "@[\\]^_`{|}~" ("K\xDF@" is
//       "K這", "T\xC5_" "T臺"), but a "_" that the letter pairs with and that stands
//       between words, as titles made of file names join them: an ASCII letter or digit
//       on its far side, or a Western word's start there where the text joins its words
//       by "_" elsewhere ("Caf\xE9_del_Mar", "Beyonc\xE9_-_Halo"; "T\xC5__Love" is
//       "T臺_Love", "Amir_\xE9_\xB9P" "Amir_開筆"); a capital (0xC0 to 0xDE) right after
//       an ASCII lower-case letter, or after an ASCII letter and before a lower-case one
//       ("Love\xD5f" is "Love說"); a letter before an ASCII lower-case letter and a
//       capital;
//   so that "晴天", "梁靜茹", "靜", "繼", "K歌之王", "Kiss我Baby", "Love說" stay Chinese;
// - any other bytes: code page 936 when they are valid code page 936, else Windows-1252
//   ("Caf\xE9 del Mar", "Bj\xF6rk \x96 J\xF3ga" is "Björk – Jóga", "Wait\x85" "Wait…";
//   its five bytes left empty, 81 8D 8F 90 9D, stay Latin-1's controls).
QString Id3v1OrLatin1FrameText(QByteArrayView bytes, TagCharset tag = TagCharset::Unsaid);

// Whether Id3v1OrLatin1FrameText reads the bytes as UTF-8: they are valid UTF-8 and its
// UTF-8 test holds (a character above U+07FF, a Latin letter beside an ASCII letter, a
// pair outside GB2312, a Cyrillic or Greek word).
bool ReadsAsUtf8(QByteArrayView bytes);

// The text's bytes in Windows-1252, the Latin-1 of Western taggers ("’" is 0x92, "–"
// 0x96, "…" 0x85; its five bytes left empty stand for Latin-1's controls), as the rule
// reads them back; nothing where it does not hold every character.
std::optional<QByteArray> ToWindows1252(QStringView text);

// Text of a tag as the media engine gives it: its bytes as UTF-8 when they are valid
// UTF-8 (the engine's text of Vorbis comments, APE tags and ID3v2 frames), else as
// Id3v1OrLatin1FrameText reads them (the bytes of an ID3v1 field or of a RIFF INFO
// entry, which the engine hands over as the file holds them: "F\xFCr Elise" is "Für
// Elise", code page 936 "\xC7\xE7\xCC\xEC" is "晴天"), in a tag of the character set.
QString EngineTagText(QByteArrayView bytes, TagCharset tag = TagCharset::Unsaid);

// Text of an ID3v1 field from the bytes the trailer holds for it (30, or 4 for the
// year): its bytes up to the first NUL, without blanks at the end, read by
// Id3v1OrLatin1FrameText. A field that fills all its bytes may end in a character
// that the field's end cut: when the bytes are valid UTF-8 but for that cut last
// character, and the rest reads as UTF-8 by the rule, the text is that rest; when they
// are no UTF-8 by the rule, nor of the shape of Western words in Latin-1, and end in a
// code page 936 lead byte alone, and the rest is valid code page 936 holding a GB2312
// pair, the text is that rest in code page 936 (after ASCII, Latin-1 letters that pair
// otherwise, or Western words outside a Chinese tag, such a byte is a Latin-1 letter
// that the field reads with the rest: "Sigur R\xF3s - Hoppipolla (Live)\xE9",
// "Gr\xF6\xDFe ... Caf\xE9"). Such a rest reads without blanks at its end too. The
// rest, in a tag of the character set.
QString Id3v1FieldText(QByteArrayView field, TagCharset tag = TagCharset::Unsaid);

// Whether the text holds a letter that code page 936 lacks and the Latin-1 of Western
// taggers, Windows-1252, holds ("ö", "ß", "å", "ñ", "ç"; code page 936 holds the
// letters of its pinyin, "é", "ó", "ü"): a Western text, which Western taggers read in
// that Latin-1.
bool HoldsWesternOnlyLetter(QStringView text);

// The bytes of the first of code page 936, UTF-8 and Latin-1 (Windows-1252, as Western
// taggers write it: "’" is 0x92, "–" 0x96) that hold the whole text in an ID3v1 field of
// the size and read back as it in a tag of the character set (Id3v1FieldText), filled
// with blanks; nothing where none does. Beside Western fields (TagCharset::Western)
// Latin-1 comes first ("Jóga" is "J\xF3ga" beside "Bj\xF6rk", where code page 936 is
// "J\xA8\xAEga"), and UTF-8 before code page 936 bytes that are plainly Chinese (they
// would read the Western fields as Chinese).
std::optional<QByteArray> Id3v1WholeFieldBytes(QStringView text, int size, TagCharset tag = TagCharset::Unsaid);

// The bytes an ID3v1 field of the size (30, or 4 for the year) stores for a typed
// text, so that Id3v1FieldText reads it back as typed wherever the field can hold it:
// - Id3v1WholeFieldBytes, the bytes of the first of code page 936, UTF-8 and Latin-1
//   that hold the whole text in the field and read back as it ("小S", "晴天", "Café"
//   in code page 936; "Björk", "Ελληνικά", "忙A" in UTF-8, since code page 936 cannot
//   hold the first two and its bytes of the third read back as "æA"; "ö", "½" and
//   "Beyoncé - Crazy in Love (Live)" in Latin-1, whose UTF-8 or code page 936 bytes
//   read back as other text or take 31 bytes);
// where none does:
// - its code page 936 bytes, filled with blanks and cut at the size (also inside a
//   character), when they read back as the whole characters of it that the size
//   holds (16 Chinese characters keep 15);
// - else its UTF-8 bytes, cut after the last whole character that fits and filled
//   with blanks, when they read back as the characters kept;
// - else, when Windows-1252 holds every character, those bytes, filled with blanks and
//   cut at the size, when they read back as the whole characters of it that the size
//   holds;
// - else its code page 936 bytes as above (a character the code page cannot hold
//   becomes "?").
// Blanks at the end count for nothing in the reading back: the reader drops them. Each
// reads back in a tag of the character set (the tag's other fields say it), and
// Id3v1WholeFieldBytes takes that character set's first.
QByteArray Id3v1FieldBytes(QStringView text, int size, TagCharset tag = TagCharset::Unsaid);

// Text of an MP3's ID3v2 frame marked Latin-1 from the text the media engine gives for
// it, which holds the frame's bytes as the Latin-1 letters of them (code page 936
// "周杰伦" comes as "ÖÜ½ÜÂ×", UTF-8 "Café" as "CafÃ©"); the engine gives a Unicode
// frame's text as it is ("Coração"), and nothing tells the two apart. A text of
// characters up to U+00FF, one of them above U+007F at least, is taken back to those
// bytes and read:
// - as UTF-8 where Id3v1OrLatin1FrameText reads them so;
// - in a Chinese tag (TagCharset::Chinese: the engine's other fields of the song say
//   it), as code page 936 where it reads them whole;
// - as Windows-1252 where they have the shape of Western words in Latin-1 and hold a
//   byte of 0x80 to 0x9F (its apostrophe: "Don\x92t" is "Don’t", as the own reading
//   reads it);
// - as code page 936 where its bytes above 0x7F are all GB2312 pairs (both bytes 0xA1
//   to 0xFE), but for a text that reads as a Western word with two accented letters
//   inside it: two such bytes alone between ASCII letters, both lower-case Latin-1
//   letters before a lower-case ASCII letter ("Coração", "Größe") or both capitals
//   between capitals ("CORAÇÃO"), where no run of such bytes is four long or longer
//   (two Chinese characters: "周杰伦 - Kiss我Baby"); one Chinese character between ASCII
//   letters reads as Chinese ("T台K歌", "I爱U", "Kiss我Baby");
// - as code page 936 where its bytes above 0x7F all stand in code page 936 pairs, no
//   lead byte ends them alone, and one byte is 0x80 to 0x9F, a control character in
//   Latin-1 where no letter of a Latin-1 or Unicode text stands (the pairs beyond
//   GB2312: "張學友" is 8F 88 8C 57 D3 D1, "陶喆" CC D5 86 B4; Windows-1252 punctuation
//   outside Western words, "Don \x92t", reads as "Don 抰" so);
// - as code page 936 where a Latin-1 letter stands where no Western word holds one, as
//   the shape of Western words of the own reading says ((d) above: "K\xDF@" is "K這",
//   "Love\xD5f" "Love說", "T\xC5_" "T臺");
// each code page 936 reading only where it reads as characters; else the text stays as
// the engine gave it ("Björk", "Beyoncé", "süß", "Coração"), but for its characters of
// U+0080 to U+009F, the bytes read as Windows-1252 as the own reading reads them where
// code page 936 cannot ("Bj\xF6rk \x96 J\xF3ga" is "Björk – Jóga"). Any other text
// (ASCII alone, or holding a character above U+00FF) stays as it is.
QString Mp3EngineText(QStringView engineText, TagCharset tag = TagCharset::Unsaid);

} // namespace rt
