#pragma once

class FieldList;

// The modem method as the dispatch sees it. What the call needs of the
// wizard (its remote-command hook, the order flag, the product-information
// packet) is given to the implementation when it is made.
class ModemRegistrar {
public:
    virtual ~ModemRegistrar() = default;
    // record: the composed record decoded from its packet. True only when
    // the host acknowledged the registration.
    virtual bool RegisterByModem(FieldList& record) = 0;
};
