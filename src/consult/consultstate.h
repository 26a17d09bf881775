// The consultation's one record of state: which question is open and what the applicant has
// answered so far. Every handler of the window reads or writes the program-wide `ConsultState`.
#pragma once

#include <cstdint>

// The open step; an unscoped byte-sized enumeration, since the help must also cope with a value
// outside the six named ones.
enum TConsultStep : std::uint8_t {
    csScore,          // the opening question (certificates and score) is open
    csNoCertificates, // no valid certificates: the consultation has ended
    csDiploma,        // the score is accepted; the college-diploma question is open
    csWork,           // the question on combining study with work is open
    csPayment,        // the question on paying for study is open
    csSkills,         // the skills question is open; stays after the recommendation
};

struct TConsultState
{
    TConsultStep Step = csScore;
    double Score = 0.0;        // the accepted competitive score; 0 until one is accepted
    bool HasDiploma = false;   // the latest answer to the diploma question is "Так"
    bool CombinesWork = false; // the latest answer to the work question is "Так"
    bool WillPay = false;      // the latest answer to the payment question is "Так"

    bool operator==(const TConsultState &) const = default;
};

extern TConsultState ConsultState;

// Puts `state` (the program-wide record unless told otherwise) into its opening values.
void ResetConsultState(TConsultState &state = ConsultState);
