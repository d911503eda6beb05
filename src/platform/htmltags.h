// The groups of tags the HTML tree builder treats alike, as gumbo applies them. The
// tags are of HTML elements unless the name says foreign (SVG and MathML).
#pragma once

#include <gumbo.h>

namespace htmltags {

// Elements without content or end tag.
bool IsVoid(GumboTag t);
// Elements whose content is text up to their own end tag (<script>, <title>, ...).
bool IsTextOnly(GumboTag t);
// Elements the tree builder opens again after a block closed them (<b>, <font>, <a>, ...).
bool IsFormatting(GumboTag t);
bool IsHeading(GumboTag t);
// The "special" elements: a walk down the stack for an end tag stops at them.
bool IsSpecial(GumboTag t);
// The elements that end the scope an end tag looks in.
bool IsScopeBoundary(GumboTag t);
// Elements that put a marker among the formatting elements to open again.
bool IsMarker(GumboTag t);
// Start tags that close an open <p> first.
bool ClosesParagraph(GumboTag t);
// End tags of blocks that close their element when it is in scope.
bool IsScopedBlockEnd(GumboTag t);
// Start tags that leave SVG or MathML content (as does <font> with color, face or size).
bool LeavesForeignContent(GumboTag t);
// Start tags before which the formatting elements waiting to open again do so.
bool ReopensFormatting(GumboTag t);
bool IsTableSection(GumboTag t);
// Foreign elements that stop the walks down the stack as special elements do.
bool IsForeignStop(GumboTag t);
// Foreign elements inside which startTag opens HTML content again.
bool IsIntegrationPoint(GumboTag element, bool math, bool htmlEncoding, GumboTag startTag);

} // namespace htmltags
