#pragma once
// The interface of client-decoded configuration records.
class IConfigDataBase {
public:
    virtual ~IConfigDataBase() = default;
};
