/*
 * Builds the element tree of a scenario document from expat's events and answers the readers'
 * queries on it. LoadFromFile and Parse first call beginParse, then feed text to expat through
 * parseBuffer, or through bufferFor and parseFilledBuffer. Expat calls the static Callbacks, which
 * forward to the virtual handlers, so TXmlDom's startElement, endElement and charData receive the
 * events. Those handlers share current_, insideElement_ and tooDeep_ while they grow the tree, and
 * endParse turns a failure into errorText_. Node text is escaped on the way in by appendStored and
 * decoded on the way out by GetText.
 */
#include "xml/XmlDom.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <string_view>

#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/RegularFile.h"

// ---------------------------------------------------------------------------------------------
// dexpatpp

// The plain functions expat calls; each passes its arguments on to the wrapper's handler.
struct dexpatpp::Callbacks {
    // userData is the wrapper that createParser registered with XML_SetUserData, so the cast
    // recovers the object whose handlers should run.
    static dexpatpp* self(void* userData) { return static_cast<dexpatpp*>(userData); }

    // The calls are virtual, so the derived class's overrides receive the events; for TXmlDom
    // these are the element and text handlers.
    static void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        self(userData)->startElement(name, attributes);
    }
    static void XMLCALL endElement(void* userData, const XML_Char* name) { self(userData)->endElement(name); }
    static void XMLCALL charData(void* userData, const XML_Char* data, int length)
    {
        self(userData)->charData(data, length);
    }
    static void XMLCALL processingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
    {
        self(userData)->processingInstruction(target, data);
    }
    static void XMLCALL defaultHandler(void* userData, const XML_Char* data, int length)
    {
        self(userData)->defaultHandler(data, length);
    }
    static void XMLCALL unparsedEntityDecl(void* userData, const XML_Char* entityName, const XML_Char* base,
                                           const XML_Char* systemId, const XML_Char* publicId,
                                           const XML_Char* notationName)
    {
        self(userData)->unparsedEntityDecl(entityName, base, systemId, publicId, notationName);
    }
    static void XMLCALL notationDecl(void* userData, const XML_Char* notationName, const XML_Char* base,
                                     const XML_Char* systemId, const XML_Char* publicId)
    {
        self(userData)->notationDecl(notationName, base, systemId, publicId);
    }
};

// parser_ stays null when expat cannot create a parser. Every member checks for that, so the
// failure shows up as a failed parse with errorMessage's own text.
dexpatpp::dexpatpp() { createParser(); }

dexpatpp::~dexpatpp()
{
    if (parser_)
        XML_ParserFree(parser_);
}

void dexpatpp::createParser()
{
    // No encoding is passed, so expat takes the encoding from the document itself.
    parser_ = XML_ParserCreate(nullptr);
    if (!parser_)
        return;
    // The tree relies on this order and on the default handler not expanding internal entities.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &Callbacks::startElement, &Callbacks::endElement);
    XML_SetCharacterDataHandler(parser_, &Callbacks::charData);
    XML_SetProcessingInstructionHandler(parser_, &Callbacks::processingInstruction);
    XML_SetDefaultHandler(parser_, &Callbacks::defaultHandler);
    XML_SetUnparsedEntityDeclHandler(parser_, &Callbacks::unparsedEntityDecl);
    XML_SetNotationDeclHandler(parser_, &Callbacks::notationDecl);
}

// Freeing the old parser first means nothing of its state, such as an error, a stop or an end
// already reached, carries into the next text.
void dexpatpp::resetParser()
{
    if (parser_)
        XML_ParserFree(parser_);
    createParser();
}

// XML_FALSE makes the stop final rather than resumable. The running XML_Parse then returns an
// error, which endParse reports.
void dexpatpp::stopParser()
{
    if (parser_)
        XML_StopParser(parser_, XML_FALSE);
}

bool dexpatpp::parseBuffer(const char* text, int length, bool isFinal)
{
    if (!parser_)
        return false;
    return XML_Parse(parser_, text, length, isFinal ? 1 : 0) == XML_STATUS_OK;
}

char* dexpatpp::bufferFor(int length)
{
    return parser_ ? static_cast<char*>(XML_GetBuffer(parser_, length)) : nullptr;
}

// length is the number of bytes actually written into the buffer from bufferFor. It may be fewer
// than were asked for, as in LoadFromFile.
bool dexpatpp::parseFilledBuffer(int length, bool isFinal)
{
    if (!parser_)
        return false;
    return XML_ParseBuffer(parser_, length, isFinal ? 1 : 0) == XML_STATUS_OK;
}

long dexpatpp::errorLine() const
{
    return parser_ ? static_cast<long>(XML_GetCurrentLineNumber(parser_)) : 0;
}

long dexpatpp::errorColumn() const
{
    // Expat counts columns from 0 but lines from 1; adding 1 makes both 1-based.
    return parser_ ? static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1 : 0;
}

std::string dexpatpp::errorMessage() const
{
    if (!parser_)
        return "the XML parser could not be created";
    const XML_LChar* message = XML_ErrorString(XML_GetErrorCode(parser_));
    return message ? message : "unknown error";
}

// ---------------------------------------------------------------------------------------------
// TXmlNode

namespace {

// Only these characters are stored literally. '&' is not among them, so it is stored as "&#38;"
// and every '&' that appendStored writes starts a reference.
bool keptAsItIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == ',' ||
           c == '-' || c == '.' || c == '/';
}

// For example, "a<b" plus a tab is stored as "a&#60;b": '<' (60) becomes a reference and the tab
// (9) is dropped.
void appendStored(std::string& stored, const char* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < 32 || c == 127)
            continue;
        // Bytes above 127 are pieces of UTF-8 characters and stay as they are.
        if (keptAsItIs(c) || c > 127) {
            stored.push_back(static_cast<char>(c));
        } else {
            stored += "&#";
            stored += std::to_string(static_cast<int>(c));
            stored.push_back(';');
        }
    }
}

// Only ' ' is trimmed. Tabs and line breaks are control characters, and appendStored has already
// dropped them.
std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

TXmlNode::TXmlNode(TXmlNode* parent) : parent_(parent) {}

TXmlNode::~TXmlNode()
{
    // Each node taken off the pending list hands its children over before it goes, so every
    // destructor runs with no children left to destroy in turn.
    std::vector<std::unique_ptr<TXmlNode>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<TXmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_)
            pending.push_back(std::move(child));
        // The moved-from entries are null. Clearing them means node's destructor, which runs at
        // the end of this iteration, finds no children and returns at once.
        node->children_.clear();
    }
}

void TXmlNode::SetDepth(int depth)
{
    depth_ = depth;
    // The parser adopts every element before its children exist.
    if (children_.empty())
        return;
    // An explicit stack keeps a deep subtree off the call stack. Each node's depth is already set
    // before it is popped, so each child takes its parent's new depth plus 1.
    std::vector<TXmlNode*> pending = {this};
    while (!pending.empty()) {
        TXmlNode* node = pending.back();
        pending.pop_back();
        for (auto& child : node->children_) {
            child->depth_ = node->depth_ + 1;
            pending.push_back(child.get());
        }
    }
}

TXmlNode* TXmlNode::GetChild(int index) const
{
    // The -1 that IndexOfChild gives for a missing name lands here as null, so GetChildByName
    // needs no check of its own.
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int TXmlNode::IndexOfChild(const std::string& name) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->name_ == name)
            return static_cast<int>(i);
    return -1;
}

TXmlNode* TXmlNode::GetChildByName(const std::string& name) const { return GetChild(IndexOfChild(name)); }

int TXmlNode::AddChild(TXmlNode* node)
{
    // The vector takes ownership of node at once. For example, a third child gets index 2 and
    // depth depth_ + 1.
    children_.emplace_back(node);
    node->parent_ = this;
    node->index_ = GetChildCount() - 1;
    node->SetDepth(depth_ + 1);
    return node->index_;
}

int TXmlNode::IndexOfAttribute(const std::string& name) const
{
    for (size_t i = 0; i < attributes_.size(); ++i)
        if (attributes_[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

TXmlAttribute* TXmlNode::GetAttribute(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return nullptr;
    return attributes_[static_cast<size_t>(index)].get();
}

TXmlAttribute* TXmlNode::GetAttributeByName(const std::string& name) const
{
    return GetAttribute(IndexOfAttribute(name));
}

int TXmlNode::AddAttribute(const std::string& name, const std::string& value)
{
    return SetAttribute(new TXmlAttribute(name, value));
}

int TXmlNode::SetAttribute(TXmlAttribute* attribute)
{
    // Ownership is taken before the lookup. Replacing an attribute destroys the old object and
    // keeps its position: with "a" and "b" present, a new "a" returns 0, and a new "c" is appended
    // and returns 2.
    std::unique_ptr<TXmlAttribute> owned(attribute);
    int index = IndexOfAttribute(attribute->name);
    if (index >= 0) {
        attributes_[static_cast<size_t>(index)] = std::move(owned);
    } else {
        index = GetAttributeCount();
        attributes_.push_back(std::move(owned));
    }
    attribute->index = index;
    return index;
}

void TXmlNode::AddAttributes(const char** attributes)
{
    if (!attributes)
        return;
    // Expat's array alternates name and value and ends with a null entry, at which the loop stops.
    for (size_t i = 0; attributes[i] && attributes[i + 1]; i += 2)
        AddAttribute(attributes[i], attributes[i + 1]);
}

// Each reference is decoded from its digits. In "a&#60;b" the '&' at index 1 finds ';' at index 5,
// the digits give 60, '<' is pushed and i jumps to the ';'. Digits are taken modulo 256, so the
// code is always a byte value, and a '&' with no ';' consumes the rest of the text.
std::string TXmlNode::GetText() const
{
    std::string text;
    text.reserve(text_.size());
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] != '&') {
            text.push_back(text_[i]);
            continue;
        }
        size_t end = text_.find(';', i);
        if (end == std::string::npos)
            end = text_.size();
        int code = 0;
        for (size_t j = i + 1; j < end; ++j)
            if (text_[j] >= '0' && text_[j] <= '9')
                code = (code * 10 + (text_[j] - '0')) % 256;
        text.push_back(static_cast<char>(code));
        i = end;
    }
    return text;
}

void TXmlNode::SetText(const std::string& text)
{
    text_.clear();
    appendStored(text_, text.data(), text.size());
}

void TXmlNode::AppendText(const char* data, size_t length) { appendStored(text_, data, length); }

// The stored form is read, not the decoded text. Digits and '-' are stored literally, so "-12"
// reads -12, while "12a" (the pointer stops short of the end) and a value beyond int's range
// (from_chars reports an error) read 0.
int TXmlNode::GetTextAsInt() const
{
    const std::string_view text = trimSpaces(text_);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return 0;
    return value;
}

double TXmlNode::GetTextAsFloat() const
{
    if (text_.empty())
        return 0.0;
    // The text is decoded first, because the stored form may contain references; '+' is stored as
    // "&#43;". The blanks are trimmed only for the conversion, so the error message quotes the
    // untrimmed text.
    const std::string text = GetText();
    double value = 0.0;
    if (!ParseDecimal(std::string(trimSpaces(text)), value))
        throw ConversionError("'" + text + "' is not a valid number (element \"" + name_ + "\")");
    return value;
}

TDateTime TXmlNode::GetTextAsDate() const { return ParseScenarioDate(GetText()); }

bool TXmlNode::matches(const std::string& elementName, const std::string& attributeName,
                       const std::string& value) const
{
    // An empty elementName accepts any element. The attribute must exist, so a node without
    // attributeName never matches, even when value is empty.
    if (!elementName.empty() && name_ != elementName)
        return false;
    const TXmlAttribute* attribute = GetAttributeByName(attributeName);
    return attribute && attribute->value == value;
}

TXmlNode* TXmlNode::FindChildByAttribute(const std::string& elementName, const std::string& attributeName,
                                         const std::string& value) const
{
    // Only direct children are tested, in document order, and the first match wins.
    for (const auto& child : children_)
        if (child->matches(elementName, attributeName, value))
            return child.get();
    return nullptr;
}

TXmlNode* TXmlNode::FindNodeByAttribute(const std::string& elementName, const std::string& attributeName,
                                        const std::string& value) const
{
    // Depth first in document order: a node, then its children's subtrees from the first. The
    // children go on the stack last first, so the first comes off next.
    std::vector<const TXmlNode*> pending = {this};
    while (!pending.empty()) {
        const TXmlNode* node = pending.back();
        pending.pop_back();
        // Like GetChild, a lookup on a const node hands out the node itself for editing.
        if (node->matches(elementName, attributeName, value))
            return const_cast<TXmlNode*>(node);
        for (auto child = node->children_.rbegin(); child != node->children_.rend(); ++child)
            pending.push_back(child->get());
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// TXmlDom

TXmlDom::TXmlDom() = default;

TXmlDom::~TXmlDom() = default;

bool TXmlDom::LoadFromFile(const std::string& fileName)
{
    // fileName_ is set before anything can fail, so endParse's message names the file. Oversized
    // or unreadable files throw, while a malformed document only returns false.
    fileName_ = fileName;
    RegularFile file(fileName);
    const auto tooLarge = [&](const std::string& size) {
        return FileOpenError(fileName + ": the file is too large (" + size + "; the limit is " +
                             std::to_string(MaxDocumentBytes) + " bytes).");
    };
    if (file.Size() > MaxDocumentBytes)
        throw tooLarge(std::to_string(file.Size()) + " bytes");
    beginParse();

    // The whole file goes into the parser's buffer and is parsed in one piece: nothing else holds
    // its text, and no token is split between pieces (the parser would scan a long one again for
    // every piece it is given).
    static_assert(MaxDocumentBytes <= static_cast<std::uint64_t>(INT_MAX), "the parser takes an int length");
    std::uint64_t total = 0;
    bool parsed = true;
    // For an empty file nothing goes into the parser's buffer; the final empty call in the loop
    // then ends the parse.
    if (const size_t expected = static_cast<size_t>(file.Size()); expected > 0) {
        char* buffer = bufferFor(static_cast<int>(expected));
        if (!buffer) {
            errorText_ = fileName_ + ": there is not enough memory to read the document";
            return false;
        }
        // got can be less than expected if the file shrank after Size was read, and only those
        // bytes are parsed. isFinal is false because the file may still hold more.
        const size_t got = file.Read(buffer, expected);
        total = got;
        parsed = parseFilledBuffer(static_cast<int>(got), false);
    }
    // What a file that grew since it was opened holds beyond that, up to the limit, then the end.
    char piece[64 * 1024];
    while (parsed) {
        const size_t got = file.Read(piece, sizeof piece);
        // A read of nothing ends the file. The final empty call lets expat check that the document
        // is complete.
        if (got == 0) {
            parsed = parseBuffer(piece, 0, true);
            break;
        }
        total += got;
        // total counts the first read and every piece, so a 128 MiB file that gains even one byte
        // while it is read throws.
        if (total > MaxDocumentBytes)
            throw tooLarge("it grew while it was read");
        parsed = parseBuffer(piece, static_cast<int>(got), false);
    }
    return endParse(parsed);
}

bool TXmlDom::Parse(const std::string& text)
{
    // beginParse runs before the size check, so a refused text leaves an empty tree and the new
    // error text.
    beginParse();
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        errorText_ = (fileName_.empty() ? "" : fileName_ + ": ") + "the document is too large";
        return false;
    }
    // Final: a document whose end is cut off is an error, not a silently shorter tree.
    return endParse(parseBuffer(text.data(), static_cast<int>(text.size()), true));
}

void TXmlDom::beginParse()
{
    // The first parse uses the parser made by the constructor, and each later one gets a fresh
    // parser.
    if (parsed_)
        resetParser();
    parsed_ = true;
    // The previous tree is deleted here, so node pointers taken from an earlier parse no longer
    // point to live nodes.
    root_.reset();
    current_ = nullptr;
    insideElement_ = false;
    tooDeep_ = false;
    errorText_.clear();
}

bool TXmlDom::endParse(bool parsed)
{
    if (parsed)
        return true;
    const std::string where = "line " + std::to_string(errorLine()) + ", column " + std::to_string(errorColumn());
    const std::string what = tooDeep_ ? "elements are nested more than " + std::to_string(MaxDepth) + " levels deep"
                                      : errorMessage();
    errorText_ = (fileName_.empty() ? "" : fileName_ + ": ") + where + ": " + what;
    return false;
}

void TXmlDom::startElement(const char* name, const char** attributes)
{
    // After the depth stop, any further start events are ignored.
    if (tooDeep_)
        return;
    // The root has depth 0, and any other element has the open element's depth plus 1; with
    // MaxDepth 1000, an element at depth 1001 stops the parse. With a root present but nothing
    // open, the depth is 1 and the element is attached under the root.
    const int depth = !root_ ? 0 : current_ ? current_->GetDepth() + 1 : 1;
    if (depth > MaxDepth) {
        tooDeep_ = true;
        stopParser();
        return;
    }
    // Text is collected again from here. Because endElement clears the flag, text that follows a
    // child's end tag is not kept.
    insideElement_ = true;
    if (!root_) {
        root_ = std::make_unique<TXmlNode>(nullptr);
        root_->SetName(name);
        root_->AddAttributes(attributes);
        root_->SetDepth(0);
        current_ = root_.get();
        return;
    }
    if (!current_)
        current_ = root_.get();
    // AddChild takes ownership, sets the index and the depth, and then the new node becomes the
    // open element.
    auto* node = new TXmlNode(current_);
    node->SetName(name);
    node->AddAttributes(attributes);
    current_->AddChild(node);
    current_ = node;
}

void TXmlDom::endElement(const char* /*name*/)
{
    // The root's parent is null, so once the root closes nothing is open.
    if (current_)
        current_ = current_->GetParent();
    insideElement_ = false;
}

void TXmlDom::charData(const char* data, int length)
{
    // Expat may deliver one run of text in several calls, so each call appends to the open
    // element's stored text.
    if (insideElement_ && current_ && length > 0)
        current_->AppendText(data, static_cast<size_t>(length));
}
