// Compiled by the layering tests only: includes one header as a file of another folder would.
#include LV_PROBE_HEADER
