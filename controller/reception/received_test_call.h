// "RECEIVE_TEST": a received test call or test acknowledgement after its alarm was silenced.
// EXIT (or IGN) and CLEAR return to the channel screen, soft key 2 opens the details, soft key
// 4 answers with a test acknowledgement: the test-call summary opens, and sending it returns
// to the channel screen.
#pragma once

namespace brelvan {

class Controller;

// The block of the whole path "RECEIVE_TEST".
void received_test_call(Controller& c);

}  // namespace brelvan
