#pragma once
// Queues of texts through which the network side hands texts to the login
// screens. A text that has been read stays in the queue (and is not read
// again) until the 33rd text pushes it out or the queue is cleared.
#include <array>
#include <deque>

class CTextQueue {
public:
    static constexpr int TEXT_SIZE = 256;
    static constexpr int MAX_TEXTS = 32;

    CTextQueue();
    virtual ~CTextQueue();
    CTextQueue(const CTextQueue&) = delete;
    CTextQueue& operator=(const CTextQueue&) = delete;

    // Appends a copy. Refuses a null text or one of 256 bytes or more. When the
    // queue is full the oldest text goes, and the read position follows the
    // unread text it pointed at.
    bool AddText(const char* text);
    // Forgets every text and starts reading from the beginning again.
    void Clear();
    // The text at the read position (which then advances), or null when every
    // text has been read.
    const char* GetNextText();

    int GetCount() const { return static_cast<int>(m_texts.size()); }

private:
    using Text = std::array<char, TEXT_SIZE>;

    int m_nReadPos = 0;
    int m_nCapacity = MAX_TEXTS;
    std::deque<Text> m_texts;
};

// Account-server answers ("ANSWER_OK", "NEW_ROLE") and the texts that explain
// a lost or refused connection, read by the login state machine.
extern CTextQueue g_objLoginTextQueue;
// Answers to the character registration.
extern CTextQueue g_objRegisterTextQueue;
