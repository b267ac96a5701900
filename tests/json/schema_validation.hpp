// JSON texts checked against the schema in doc/, QUILLMARK_SCHEMA.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>

#include <string>

#include "temp_dir.hpp"

inline const rapidjson::SchemaDocument& quillmark_schema() {
    static const rapidjson::SchemaDocument document = [] {
        rapidjson::Document parsed;
        parsed.Parse(read_file(QUILLMARK_SCHEMA).c_str());
        EXPECT_FALSE(parsed.HasParseError()) << "the schema is JSON";
        return rapidjson::SchemaDocument(parsed);
    }();
    return document;
}

// The schema of a diff document: the definitions of the same file, entered at "diff".
inline const rapidjson::SchemaDocument& quillmark_diff_schema() {
    static rapidjson::Document entered;
    static const rapidjson::SchemaDocument document = [] {
        rapidjson::Document file;
        file.Parse(read_file(QUILLMARK_SCHEMA).c_str());
        EXPECT_FALSE(file.HasParseError()) << "the schema is JSON";
        entered.SetObject();
        entered.AddMember("$ref", "#/definitions/diff", entered.GetAllocator());
        rapidjson::Value definitions(file["definitions"], entered.GetAllocator());
        entered.AddMember("definitions", definitions, entered.GetAllocator());
        return rapidjson::SchemaDocument(entered);
    }();
    return document;
}

// Parses one JSON text and checks it against a schema; a failure names the place and the
// keyword that refused it.
inline rapidjson::Document valid_against(const rapidjson::SchemaDocument& schema, const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError())
        << "not JSON: error " << document.GetParseError() << " at " << document.GetErrorOffset();
    rapidjson::SchemaValidator validator(schema);
    if (!document.HasParseError() && !document.Accept(validator)) {
        rapidjson::StringBuffer where;
        validator.GetInvalidDocumentPointer().StringifyUriFragment(where);
        ADD_FAILURE() << "not valid against the schema at " << where.GetString() << ": "
                      << validator.GetInvalidSchemaKeyword();
    }
    return document;
}

inline rapidjson::Document valid_document(const std::string& text) {
    return valid_against(quillmark_schema(), text);
}
inline rapidjson::Document valid_diff_document(const std::string& text) {
    return valid_against(quillmark_diff_schema(), text);
}
