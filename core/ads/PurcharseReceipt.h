#pragma once
// A store's purchase receipt as the payment SDK hands it over; a plain record.
#include <string>

struct PurcharseReceipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
};
