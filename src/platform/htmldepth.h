// How deep the elements of an HTML text nest, measured before the text is parsed.
//
// The parser's cost grows with the depth of its stack of open elements (every start
// tag of a block looks down that stack), so a page of a hundred thousand unclosed
// <div> takes minutes to build. The hidden browser measures the text first and hands
// the parser only the part that stays within a depth limit.
//
// The measure follows the tree builder's rules for the pops that matter on real
// pages (end tags in scope, <p>, <li>, <dd>/<dt>, <option> and the table rows and
// cells that close their open siblings, formatting elements opened again after a
// block, selects, foreign content that ends at an HTML tag), and takes the deeper
// side where it does not follow them (misnested formatting tags, long walks down the
// stack). Heavily misnested markup (foreign content or formatting tags tangled with
// tables) can still measure a little shallower than it parses; that costs parse
// time, never safety, since nothing that reads the tree recurses. The measure reads
// each byte once and looks at most a fixed number of entries down its stack per tag,
// so its time is linear in the text.
#pragma once

#include <QByteArrayView>

struct HtmlNesting {
    // The length of the part of the text to parse: all of it, or the text before the
    // first tag that would open an element deeper than the limit.
    qsizetype keep = 0;
    // The deepest nesting within that part, the HTML and BODY elements counted.
    int deepest = 0;
};

// Measures utf8 (an HTML document in UTF-8) against the limit maxDepth (at least 3).
HtmlNesting MeasureHtmlNesting(QByteArrayView utf8, int maxDepth);
