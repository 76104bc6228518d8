// Imported first by the page script, so that the host's first answers are
// on their way while the rest of the script is evaluated.
import { sendInitialRequestsEarly } from "./initialRequests.js";

sendInitialRequestsEarly();
