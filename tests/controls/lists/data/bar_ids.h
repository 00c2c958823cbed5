// Resource ids of the bar tests' pictures.
#define IDP_BAR_START 401
#define IDP_BAR_MIDDLE 402
#define IDP_BAR_END 403
#define IDP_BAR_TOP 404
#define IDP_BAR_CENTRE 405
#define IDP_BAR_BOTTOM 406
