#pragma once
// The XML document layer: one scenario file parsed by expat into a tree of element nodes, and the
// queries the scenario readers and the set-up screens make of that tree. Names and every text
// comparison here are exact and case-sensitive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/Dates.h"

struct XML_ParserStruct;

// Owns one expat parser and turns its callbacks into calls of the virtual handlers below, which do
// nothing here. Registering a default handler that does not expand internal entities means
// comments, processing instructions, declarations and references to entities of the document's
// own DTD never reach the character-data handler.
class dexpatpp {
public:
    dexpatpp();
    virtual ~dexpatpp();
    dexpatpp(const dexpatpp&) = delete;
    dexpatpp& operator=(const dexpatpp&) = delete;

    // Passes text to the parser; returns true when the parser reported success. With isFinal
    // set, a document whose end is cut off is an error.
    bool parseBuffer(const char* text, int length, bool isFinal);
    // The parser's own buffer for the next length bytes, which the caller writes there and then
    // parses with parseFilledBuffer: text read straight into it is never copied. Null when the
    // memory cannot be had.
    char* bufferFor(int length);
    bool parseFilledBuffer(int length, bool isFinal);

    // Where and why the last parse failed: expat's line (1-based), column (1-based) and message.
    long errorLine() const;
    long errorColumn() const;
    std::string errorMessage() const;

protected:
    // A fresh parser with the handlers registered, for a second text parsed by the same object.
    void resetParser();
    // Called from a handler: the parse ends there and reports an error.
    void stopParser();

    virtual void startElement(const char* /*name*/, const char** /*attributes*/) {}
    virtual void endElement(const char* /*name*/) {}
    virtual void charData(const char* /*data*/, int /*length*/) {}
    virtual void processingInstruction(const char* /*target*/, const char* /*data*/) {}
    virtual void defaultHandler(const char* /*data*/, int /*length*/) {}
    virtual void unparsedEntityDecl(const char* /*entityName*/, const char* /*base*/, const char* /*systemId*/,
                                    const char* /*publicId*/, const char* /*notationName*/)
    {
    }
    virtual void notationDecl(const char* /*notationName*/, const char* /*base*/, const char* /*systemId*/,
                              const char* /*publicId*/)
    {
    }

private:
    struct Callbacks;
    void createParser();

    XML_ParserStruct* parser_ = nullptr;
};

// An attribute of an element: its value exactly as the parser delivered it.
struct TXmlAttribute {
    TXmlAttribute(std::string attributeName, std::string attributeValue)
        : name(std::move(attributeName)), value(std::move(attributeValue))
    {
    }

    std::string name;
    std::string value;
    int index = -1;  // position in the owner's attribute list
};

// An element. It owns its attributes and its children; deleting a node deletes its subtree. A
// tree of any depth is deleted and searched without recursion, so depth never costs stack.
//
// Text is kept in a stored form: control characters (codes below 32 and 127) are dropped, letters,
// digits, space, comma, hyphen, full stop and slash are kept as they are, other printable ASCII
// characters become decimal references "&#NN;", and bytes above 127 (UTF-8) are kept as they are.
class TXmlNode {
public:
    explicit TXmlNode(TXmlNode* parent = nullptr);
    virtual ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TXmlNode* GetParent() const { return parent_; }
    int GetIndex() const { return index_; }
    int GetDepth() const { return depth_; }
    // Sets this node's depth and its descendants' below it.
    void SetDepth(int depth);
    bool HasChildren() const { return !children_.empty(); }

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // Null when index is out of range.
    TXmlNode* GetChild(int index) const;
    // The first child of that name: its index or -1, the node or null.
    int IndexOfChild(const std::string& name) const;
    TXmlNode* GetChildByName(const std::string& name) const;
    // Adopts node as the last child (it becomes this node's child and takes its depth below this
    // node); returns its index.
    int AddChild(TXmlNode* node);

    int GetAttributeCount() const { return static_cast<int>(attributes_.size()); }
    int IndexOfAttribute(const std::string& name) const;
    TXmlAttribute* GetAttribute(int index) const;
    TXmlAttribute* GetAttributeByName(const std::string& name) const;
    // Creates an attribute and sets it (SetAttribute); returns its index.
    int AddAttribute(const std::string& name, const std::string& value);
    // Adopts attribute: it replaces an attribute of the same name at that index, or is appended.
    // Returns its index.
    int SetAttribute(TXmlAttribute* attribute);
    // The name/value pairs of a parser attribute array, ending with a null entry.
    void AddAttributes(const char** attributes);

    // The text with its references decoded.
    std::string GetText() const;
    // The text in stored form.
    const std::string& GetStoredText() const { return text_; }
    void SetText(const std::string& text);
    // Appends text (in plain form) to the stored text.
    void AppendText(const char* data, size_t length);

    // The stored form read as a decimal integer (blanks around it allowed); 0 when it is not one,
    // so a leading plus sign, stored as a reference, reads 0.
    int GetTextAsInt() const;
    // 0.0 for empty text; else the text as a decimal number with "." or "," as its mark whatever
    // the locale (the first "." is the mark, or without one the first ","). Throws ConversionError.
    double GetTextAsFloat() const;
    // The text as a "mm/dd/yyyy" date. Throws ConversionError.
    TDateTime GetTextAsDate() const;

    // The first child named elementName (any name when empty) whose attribute attributeName has
    // exactly value; null when none.
    TXmlNode* FindChildByAttribute(const std::string& elementName, const std::string& attributeName,
                                   const std::string& value) const;
    // The same test on this node, then depth first in document order on its descendants.
    TXmlNode* FindNodeByAttribute(const std::string& elementName, const std::string& attributeName,
                                  const std::string& value) const;

private:
    bool matches(const std::string& elementName, const std::string& attributeName, const std::string& value) const;

    std::string name_;
    std::string text_;
    std::vector<std::unique_ptr<TXmlAttribute>> attributes_;
    std::vector<std::unique_ptr<TXmlNode>> children_;
    TXmlNode* parent_ = nullptr;
    int index_ = -1;
    int depth_ = 0;
};

// One parsed document. An element's text is the character data between its start tag and its
// first child's start tag (or its end tag); text after a child's end tag is not kept.
class TXmlDom : public dexpatpp {
public:
    // Elements nested deeper than this refuse the document: no scenario comes near it, and the
    // readers that walk a subtree may then do so without running out of stack.
    static constexpr int MaxDepth = 1000;
    // A larger scenario document is refused unread: the largest scenarios' documents are a few
    // megabytes, and a document's bytes are held whole while it is parsed.
    static constexpr std::uint64_t MaxDocumentBytes = std::uint64_t{128} << 20;

    TXmlDom();
    ~TXmlDom() override;

    // Reads the file's bytes and parses them as they are: the parser itself finds the encoding
    // and turns CR LF and lone CRs into line breaks, so no line is ever held on its own. Throws
    // FileOpenError naming the file when it cannot be opened or read, is not a regular file or
    // is larger than MaxDocumentBytes (also when it grows past that while it is read).
    // Returns false when the document is not well formed (GetErrorText says where).
    bool LoadFromFile(const std::string& fileName);
    // Parses a whole document. On failure the tree built up to the error stays and the error
    // text names the file (when loaded from one), expat's line, column and message. A document
    // nested deeper than MaxDepth fails (TooDeep) with its tree cut at that depth.
    bool Parse(const std::string& text);
    // The last parse stopped because elements were nested deeper than MaxDepth.
    bool TooDeep() const { return tooDeep_; }

    TXmlNode* GetRoot() const { return root_.get(); }
    const std::string& GetFileName() const { return fileName_; }
    const std::string& GetErrorText() const { return errorText_; }

protected:
    void startElement(const char* name, const char** attributes) override;
    void endElement(const char* name) override;
    void charData(const char* data, int length) override;

private:
    // Clears the tree and the state of a parse before a new one.
    void beginParse();
    // The result of a parse; on failure the error text says where and why.
    bool endParse(bool parsed);

    std::string fileName_;
    std::string errorText_;
    std::unique_ptr<TXmlNode> root_;
    TXmlNode* current_ = nullptr;
    bool insideElement_ = false;
    bool parsed_ = false;
    bool tooDeep_ = false;
};
